/*
 * Turns widget and panel names into pieces of C++ source text. The prefix of a widget name picks a
 * row of Kinds; GetType and GetEnd use the same lookup, so the class and the accessor they give
 * for one name belong together.
 */
#include <array>
#include <utility>

#include "game/ui/BaseUi.h"

namespace game {
namespace {

struct Kind {
    const char* Tag;
    const char* Type;  // the toolkit class of that kind
    const char* End;   // the accessor viewing a widget as that kind
};

// Tested in this order: the first prefix that matches decides.
constexpr std::array<Kind, 9> Kinds = {{
    {TarvoCodeHelper::BtnTag, "engine::Button", ".As<engine::Button>()"},
    {TarvoCodeHelper::TextTag, "engine::Label", ".As<engine::Label>()"},
    {TarvoCodeHelper::LoaderTag, "engine::Loader", ".As<engine::Loader>()"},
    {TarvoCodeHelper::ProgressBarTag, "engine::ProgressBar", ".As<engine::ProgressBar>()"},
    {TarvoCodeHelper::ImageTag, "engine::Picture", ".As<engine::Picture>()"},
    {TarvoCodeHelper::ComponentTag, "engine::Container", ".As<engine::Container>()"},
    {TarvoCodeHelper::ListTag, "engine::ListView", ".As<engine::ListView>()"},
    {TarvoCodeHelper::GrougTag, "engine::Container", ".As<engine::Container>()"},
    {TarvoCodeHelper::GraphTag, "engine::Graph", ".As<engine::Graph>()"},
}};

// The result points into the constant table, so it stays valid and needs no freeing; null means
// that no prefix matched.
const Kind* KindOf(const std::string& name) {
    for (const Kind& kind : Kinds) {
        if (name.starts_with(kind.Tag)) return &kind;
    }
    return nullptr;
}

}  // namespace

std::string TarvoCodeHelper::GetClassName(const std::string& comName) {
    std::string result = comName;
    const std::string panel = PanelTag;
    // Replaces every occurrence of the tag, not just a leading one. The search goes on at `at +
    // 2`, just past the inserted "UI", so replaced text isn't scanned again.
    for (size_t at = result.find(panel); at != std::string::npos; at = result.find(panel, at + 2))
        result.replace(at, panel.size(), "UI");
    return result + "Controller";
}

std::string TarvoCodeHelper::GetType(const std::string& name) {
    const Kind* kind = KindOf(name);
    return kind != nullptr ? kind->Type : "";
}

// The text is meant to follow an expression that yields a widget. An unknown prefix gives "",
// which adds nothing.
std::string TarvoCodeHelper::GetEnd(const std::string& name) {
    const Kind* kind = KindOf(name);
    return kind != nullptr ? kind->End : "";
}

}  // namespace game
