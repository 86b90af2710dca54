/*
 * Numbers names in the order they are first seen and stores shader values against those numbers.
 * One table serves the whole process, while each PropertySet keeps its values and keywords in
 * unsorted vectors searched from the front by id. Calls that take a name turn it into an id first,
 * which registers the name even when the call only reads. Changes raise the set's version, which
 * readers compare with the one they cached.
 */
#include "engine/render/ShaderProperty.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct Names {
    struct Hash {
        using is_transparent = void;
        // Hashing a string_view, with is_transparent above, lets find() take the caller's view
        // without building a std::string.
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> Ids;
    std::deque<std::string> ById;  // a deque never moves its strings, so Name() references stay valid
};

Names& TheNames() {
    static Names names;
    return names;
}

}  // namespace

int ShaderProperty::Id(std::string_view name) {
    Names& names = TheNames();
    auto found = names.Ids.find(name);
    if (found != names.Ids.end()) return found->second;
    // The new id is the index the name is about to take in ById, so ids run 0, 1, 2 without gaps
    // and Name() can index directly.
    int id = static_cast<int>(names.ById.size());
    names.ById.emplace_back(name);
    names.Ids.emplace(std::string(name), id);
    return id;
}

// Throws std::out_of_range for an id that Id() has not given out.
const std::string& ShaderProperty::Name(int id) {
    return TheNames().ById.at(id);
}

void PropertySet::Set(int id, ShaderValue value) {
    // Counts as a change even when the new value equals the old one.
    ++_version;
    for (auto& [key, existing] : _values) {
        if (key == id) {
            existing = std::move(value);
            return;
        }
    }
    _values.emplace_back(id, std::move(value));
}

const ShaderValue* PropertySet::Find(int id) const {
    for (const auto& [key, value] : _values)
        if (key == id) return &value;
    return nullptr;
}

void PropertySet::SetTextureOffset(std::string_view name, const Vec2& offset) {
    std::string st = std::string(name) + "_ST";
    // Reads the whole vector back so the scale survives: with (2, 2, 0, 0) stored, an offset of
    // (0.5, 0) writes (2, 2, 0.5, 0). An unset name starts from scale 1.
    Vec4 v = GetVector(st, Vec4{1, 1, 0, 0});
    SetVector(st, {v.x, v.y, offset.x, offset.y});
}

void PropertySet::SetTextureScale(std::string_view name, const Vec2& scale) {
    std::string st = std::string(name) + "_ST";
    Vec4 v = GetVector(st, Vec4{1, 1, 0, 0});
    SetVector(st, {scale.x, scale.y, v.z, v.w});
}

float PropertySet::GetFloat(std::string_view name, float fallback) const {
    const ShaderValue* v = Find(name);
    // A value stored under another type gives the fallback too, not an exception.
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

Vec4 PropertySet::GetVector(std::string_view name, const Vec4& fallback) const {
    const ShaderValue* v = Find(name);
    return v && std::holds_alternative<Vec4>(*v) ? std::get<Vec4>(*v) : fallback;
}

Color PropertySet::GetColor(std::string_view name, const Color& fallback) const {
    Vec4 v = GetVector(name, fallback.ToVec4());
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> PropertySet::GetTexture(std::string_view name) const {
    const ShaderValue* v = Find(name);
    return v && std::holds_alternative<std::shared_ptr<Texture>>(*v) ? std::get<std::shared_ptr<Texture>>(*v)
                                                                     : nullptr;
}

void PropertySet::Remove(std::string_view name) {
    int id = ShaderProperty::Id(name);
    if (std::erase_if(_values, [id](const auto& p) { return p.first == id; }) > 0) ++_version;
}

void PropertySet::SetKeyword(std::string_view keyword, bool on) {
    int id = ShaderProperty::Id(keyword);
    bool has = HasKeyword(id);
    // Stopping here keeps each id in the list at most once and leaves the version alone when
    // nothing changes.
    if (on == has) return;
    ++_version;
    if (on)
        _keywords.push_back(id);
    else
        std::erase(_keywords, id);
}

bool PropertySet::HasKeyword(int id) const {
    return std::find(_keywords.begin(), _keywords.end(), id) != _keywords.end();
}

}  // namespace engine
