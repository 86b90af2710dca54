/*
 * Turns a model document into meshes and an optional skeleton by running one reader in different
 * modes. Scan reads without a writer, which reports mistakes and declares the keys the file will
 * make; Build reads the same document again with a bundle writer and stores the results;
 * ReadModelMeshes reads with collecting on and hands the meshes back. Within a read the skeleton
 * comes first, because shapes name their bones and those names are resolved to indices in it. Each
 * mesh then gathers its shapes in a ShapeBuilder, with groups recursing into builders of their
 * own. Errors go to the shared context and reading carries on where it can, so one run can report
 * several.
 */
#include "tools/cook/ModelCooker.h"

#include <map>

#include "engine/assets/BundleFormat.h"
#include "tools/cook/DocumentCookers.h"
#include "tools/cook/ShapeBuilder.h"

namespace cook {
namespace {

using engine::Vec2;
using engine::Vec3;

/// Reads the parts of a model file, reporting what is wrong by key. With a writer, also builds the meshes.
class ModelReader {
public:
    // Keeps references only, so the context and the source file must outlive the reader.
    ModelReader(CookContext& context, const SourceFile& file) : _context(context), _file(file) {}

    /// With Collect, the meshes read are kept in Meshes (for cookers that look at a model's shape).
    bool Collect = false;
    std::map<std::string, engine::MeshData> Meshes;

    // A null `bundle` makes this a check: the shapes are still parsed and built, but nothing is
    // written.
    void Read(const Json& model, engine::BundleWriter* bundle) {
        CheckKeys(_context, _file.Path, model, {"skeleton", "shapes", "meshes"});
        if (model.contains("skeleton")) ReadSkeleton(model["skeleton"]);
        // Equal answers mean both keys are present or neither is, so this one comparison rejects
        // both cases.
        if (model.contains("shapes") == model.contains("meshes")) {
            Error("", "a model has either \"shapes\" (one mesh) or \"meshes\" (several)");
            return;
        }
        if (model.contains("shapes")) {
            Mesh(_file.Key, model["shapes"], "shapes", bundle);
        } else if (!model["meshes"].is_object()) {
            Error("meshes", "must be an object of named meshes");
        } else {
            for (auto it = model["meshes"].begin(); it != model["meshes"].end(); ++it) {
                const std::string at = "meshes." + it.key();
                if (!it.value().is_object()) {
                    Error(at, "must be an object with \"shapes\"");
                    continue;
                }
                CheckKeys(_context, _file.Path, it.value(), {"shapes"}, at + ".");
                // In a file with key "Hero", the entry "Sword" becomes "Hero/Sword". An absent
                // "shapes" falls back to an empty list, which Mesh accepts as a mesh without
                // shapes.
                Mesh(_file.Key + "/" + it.key(), it.value().value("shapes", Json::array()), at + ".shapes",
                     bundle);
            }
        }
        // The suffix keeps the skeleton's key apart from the single mesh, which takes the bare
        // file key.
        if (bundle && !_skeleton.Names.empty())
            Put(*bundle, _file.Key + ".skeleton",
                [&] { bundle->AddSkeleton(_file.Key + ".skeleton", _skeleton); });
    }

    const engine::SkeletonData& Skeleton() const { return _skeleton; }
    // Filled by Mesh in document order; Scan declares its models from this list, so it is
    // meaningful only after Read.
    std::vector<std::string> MeshKeys;

private:
    void Error(const std::string& key, const std::string& message) {
        _context.Errors.AtKey(_file.Path, key, message);
    }

    // Takes the adding step as a callable so that it runs only once the key is known to be free;
    // on a clash the entry is left out and the rest of the file goes on. Needs a writer, so
    // clashes between files show up while building, not while scanning.
    template <typename Add>
    void Put(engine::BundleWriter& bundle, const std::string& key, Add add) {
        if (bundle.Has(key)) {
            Error("", "makes the key \"" + key + "\", which another file of the bundle also makes");
            return;
        }
        add();
    }

    // An absent key counts as success and leaves `out` alone, so callers put the default there
    // first. False means the key is present with the wrong type, already reported.
    bool Number(const Json& object, const char* name, const std::string& at, float& out) {
        if (!object.contains(name)) return true;
        if (!object[name].is_number()) {
            Error(at + name, "must be a number");
            return false;
        }
        out = object[name].get<float>();
        return true;
    }

    // Follows the same contract as Number: absent keeps the caller's default. For three components
    // a plain number fills them all, so "scale": 2 reads as (2, 2, 2). A list with a bad element
    // may leave `out` partly overwritten, so its value means nothing after a false answer.
    template <int N>
    bool Vector(const Json& object, const char* name, const std::string& at, glm::vec<N, float>& out) {
        if (!object.contains(name)) return true;
        const Json& v = object[name];
        if (N == 3 && v.is_number()) {  // a single number scales evenly
            out = glm::vec<N, float>(v.get<float>());
            return true;
        }
        if (!v.is_array() || v.size() != N) {
            Error(at + name, "must be a list of " + std::to_string(N) + " numbers");
            return false;
        }
        for (int i = 0; i < N; ++i) {
            if (!v[i].is_number()) {
                Error(at + name, "must be a list of " + std::to_string(N) + " numbers");
                return false;
            }
            out[i] = v[i].get<float>();
        }
        return true;
    }

    // Unlike Number and Vector, a missing key is an error here, since an outline or profile has no
    // default. Points are appended, so `out` should start empty.
    bool Points(const Json& object, const char* name, const std::string& at, std::vector<Vec2>& out) {
        if (!object.contains(name) || !object[name].is_array()) {
            Error(at + name, "needs a list of [x, y] points");
            return false;
        }
        for (size_t i = 0; i < object[name].size(); ++i) {
            const Json& p = object[name][i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                Error(at + name + "[" + std::to_string(i) + "]", "must be [x, y]");
                return false;
            }
            out.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        return true;
    }

    // Bones are looked up among those already added, so a parent must be listed first and its
    // index is lower than its child's. For example, "hip" followed by "spine" with parent "hip"
    // gives Parents of -1 and 0. A bone without a name is skipped, so later indices in the
    // skeleton can be lower than positions in the JSON list.
    void ReadSkeleton(const Json& skeleton) {
        if (!skeleton.is_object() || !skeleton.contains("bones") || !skeleton["bones"].is_array()) {
            Error("skeleton", "needs a list of bones");
            return;
        }
        CheckKeys(_context, _file.Path, skeleton, {"bones"}, "skeleton.");
        const Json& bones = skeleton["bones"];
        for (size_t i = 0; i < bones.size(); ++i) {
            const std::string at = "skeleton.bones[" + std::to_string(i) + "].";
            const Json& bone = bones[i];
            if (!bone.is_object() || !bone.contains("name") || !bone["name"].is_string()) {
                Error(at + "name", "a bone needs a name");
                continue;
            }
            CheckKeys(_context, _file.Path, bone, {"name", "parent", "position", "rotation"}, at);
            const std::string name = bone["name"].get<std::string>();
            if (_skeleton.Find(name) >= 0) Error(at + "name", "duplicate bone \"" + name + "\"");
            int parent = -1;
            // An absent, null or empty parent makes a root, stored as -1. An unknown parent also
            // ends up as -1, but with an error.
            if (bone.contains("parent") && !bone["parent"].is_null() && bone["parent"] != "") {
                parent = bone["parent"].is_string() ? _skeleton.Find(bone["parent"].get<std::string>()) : -1;
                if (parent < 0) Error(at + "parent", "unknown bone (a parent comes before its children)");
            }
            // The answers of Vector are ignored on purpose of keeping the bone: a bad position is
            // reported once, and children that name this bone still find it.
            Vec3 position(0), rotation(0);
            Vector<3>(bone, "position", at, position);
            Vector<3>(bone, "rotation", at, rotation);
            // These four lists run in parallel, with a bone's index the same in each, so they must
            // grow together.
            _skeleton.Names.push_back(name);
            _skeleton.Parents.push_back(parent);
            _skeleton.Positions.push_back(position);
            _skeleton.Rotations.push_back(engine::FromEuler(rotation));
            _context.Declare("bone", name);
        }
    }

    // Answers a skeleton index, `fallback` when the key is absent, or a negative number for an
    // unknown name, which callers must test before using it. A value that is not a string is
    // looked up as an empty name.
    int Bone(const Json& shape, const char* name, const std::string& at, int fallback) {
        if (!shape.contains(name)) return fallback;
        const std::string bone = shape[name].is_string() ? shape[name].get<std::string>() : "";
        const int index = _skeleton.Find(bone);
        if (index < 0) Error(at + name, "unknown bone \"" + bone + "\"");
        return index;
    }

    bool Color(const Json& shape, const std::string& at, engine::Color& out) {
        if (!shape.contains("color")) return true;
        const std::string text = shape["color"].is_string() ? shape["color"].get<std::string>() : "";
        unsigned value = 0;
        // The scan alone is too lenient: it stops at the first character that is not hex, so
        // "#12zz45" would read as 0x12, and it takes an "0x" prefix. The length and the digit
        // search close those gaps, leaving exactly six hex digits: "#FF8000" gives 0xFF8000.
        if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x", &value) != 1 ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            Error(at + "color", "must be \"#RRGGBB\"");
            return false;
        }
        out = engine::Color::Hex(value);
        return true;
    }

    // `at` is the path of this shape and already ends in a dot, so key names can be appended
    // directly, as in "shapes[2].radius". A faulty shape is left out of the builder while its
    // siblings are still read.
    void Shape(ShapeBuilder& builder, const Json& shape, const std::string& at) {
        if (!shape.is_object() || !shape.contains("type") || !shape["type"].is_string()) {
            Error(at + "type", "a shape needs a type");
            return;
        }
        const std::string type = shape["type"].get<std::string>();
        // Groups branch off before the size table because they accept a different set of keys: a
        // list of shapes, and no color.
        if (type == "group") {
            Group(builder, shape, at);
            return;
        }
        // The keys each type accepts beyond the common ones. A new shape type needs an entry here
        // as well as a builder call below, or it is rejected as unknown.
        static const std::map<std::string, std::vector<std::string>> sizes{
            {"box", {"size"}},
            {"sphere", {"radius", "segments", "rings"}},
            {"cylinder", {"radius", "topRadius", "height", "segments"}},
            {"cone", {"radius", "topRadius", "height", "segments"}},
            {"lathe", {"profile", "segments"}},
            {"extrusion", {"outline", "depth", "taper"}}};
        auto own = sizes.find(type);
        if (own == sizes.end()) {
            Error(at + "type", "unknown shape \"" + type + "\"");
            return;
        }
        std::vector<std::string> allowed{"type",  "position", "rotation", "scale",
                                         "color", "bone",     "mirrored", "mirrorBone"};
        allowed.insert(allowed.end(), own->second.begin(), own->second.end());
        CheckKeys(_context, _file.Path, shape, allowed, at);
        ShapePlacement place;
        // The single `&` evaluates every operand, where `&&` would stop at the first failure and
        // hide the other mistakes in the same shape.
        bool ok = Vector<3>(shape, "position", at, place.Position) &
                  Vector<3>(shape, "rotation", at, place.Rotation) &
                  Vector<3>(shape, "scale", at, place.Scale) & Color(shape, at, place.Color);
        place.Mirrored = shape.value("mirrored", false);
        if (_skeleton.Names.empty()) {
            for (const char* key : {"bone", "mirrorBone"}) {
                if (!shape.contains(key)) continue;
                Error(at + key, "unknown bone: the model has no skeleton");
                ok = false;
            }
        } else {
            // In a model with a skeleton, a shape that names no bone is bound to the first one,
            // and its mirrored half follows the same bone unless "mirrorBone" says otherwise.
            place.Bone = Bone(shape, "bone", at, 0);
            place.MirrorBone = Bone(shape, "mirrorBone", at, place.Bone);
            if (place.Bone < 0 || place.MirrorBone < 0) ok = false;
        }
        // A negative topRadius stands for "same as radius". A cylinder of radius 0.3 without the
        // key keeps -1 and gets 0.3 at the top, while an explicit 0 stays 0. A cone starts from 0
        // and so ends in a point.
        float radius = 0.5f, topRadius = type == "cone" ? 0.0f : -1.0f, height = 1, depth = 1, taper = 1;
        // Counts are read as floats through Number and cut to whole numbers when passed on, so
        // 12.9 segments become 12.
        float segments = type == "sphere" ? 8 : 12, rings = 6;
        Vec3 size(1);
        std::vector<Vec2> points;
        // All sizes are read whatever the type, since an absent key simply keeps its default.
        ok = ok & Number(shape, "radius", at, radius) & Number(shape, "topRadius", at, topRadius) &
             Number(shape, "height", at, height) & Number(shape, "depth", at, depth) &
             Number(shape, "taper", at, taper) & Number(shape, "segments", at, segments) &
             Number(shape, "rings", at, rings) & Vector<3>(shape, "size", at, size);
        // Here `&&` is meant to stop early: the points are not read once something else in the
        // shape has failed.
        if (type == "lathe") ok = ok && Points(shape, "profile", at, points);
        if (type == "extrusion") ok = ok && Points(shape, "outline", at, points);
        if (!ok) return;
        if (type == "box") builder.Box(size, place);
        if (type == "sphere")
            builder.Sphere(radius, static_cast<int>(segments), static_cast<int>(rings), place);
        if (type == "cylinder" || type == "cone")
            builder.Cylinder(radius, topRadius < 0 ? radius : topRadius, height, static_cast<int>(segments),
                             place);
        if (type == "lathe") builder.Lathe(points, static_cast<int>(segments), place);
        if (type == "extrusion" && !builder.Extrusion(points, depth, taper, place))
            Error(at + "outline", "is not a simple polygon");
    }

    /// Shapes placed together as one, so that a tree or a ruin written once can stand in many places.
    void Group(ShapeBuilder& builder, const Json& shape, const std::string& at) {
        CheckKeys(_context, _file.Path, shape,
                  {"type", "position", "rotation", "scale", "bone", "mirrored", "mirrorBone", "shapes"}, at);
        if (!shape.contains("shapes") || !shape["shapes"].is_array()) {
            Error(at + "shapes", "a group needs a list of shapes");
            return;
        }
        ShapePlacement place;
        // A bad placement ends the group before its shapes are read, so mistakes inside it are
        // reported only once the placement is right.
        if (!(Vector<3>(shape, "position", at, place.Position) &
              Vector<3>(shape, "rotation", at, place.Rotation) & Vector<3>(shape, "scale", at, place.Scale)))
            return;
        place.Mirrored = shape.value("mirrored", false);
        if (!_skeleton.Names.empty()) {
            place.Bone = Bone(shape, "bone", at, 0);
            place.MirrorBone = Bone(shape, "mirrorBone", at, place.Bone);
            if (place.Bone < 0 || place.MirrorBone < 0) return;
        }
        // The nested shapes collect in a builder of their own, so the group's placement is given
        // once to the finished whole. Groups may nest, as Shape calls back here, and paths grow to
        // match: "shapes[2].shapes[0].".
        ShapeBuilder inner;
        const Json& shapes = shape["shapes"];
        for (size_t i = 0; i < shapes.size(); ++i)
            Shape(inner, shapes[i], at + "shapes[" + std::to_string(i) + "].");
        builder.Append(inner.Take(), place);
    }

    void Mesh(const std::string& key, const Json& shapes, const std::string& at,
              engine::BundleWriter* bundle) {
        if (!shapes.is_array()) {
            Error(at, "must be a list of shapes");
            return;
        }
        // Recorded before the shapes are read, so Scan declares the mesh even if one of its shapes
        // is wrong, and references to it are not reported as well.
        MeshKeys.push_back(key);
        ShapeBuilder builder;
        for (size_t i = 0; i < shapes.size(); ++i)
            Shape(builder, shapes[i], at + "[" + std::to_string(i) + "].");
        // Comes after the shapes are built, not before, because some mistakes, such as an outline
        // that is not a simple polygon, are found only by building.
        if (!bundle && !Collect) return;
        engine::MeshData mesh = builder.Take();
        if (!_skeleton.Names.empty()) {
            // Skinned meshes (heroes and monsters, the most vertices in a battle) are drawn only by the toon
            // shader's skinned variants, which read the face normal flat; scenery keeps a vertex a corner.
            mesh = ShareCorners(mesh);
            mesh.BoneNames = _skeleton.Names;
            // The inverse of a bone's rest pose in model space takes a vertex into that bone's own
            // space, which skinning needs before it applies the animated pose.
            for (const engine::Mat4& pose : _skeleton.ModelPoses())
                mesh.InverseBindPoses.push_back(glm::inverse(pose));
        }
        if (Collect) Meshes[key] = mesh;
        // The lambda captures by reference, which holds because Put calls it before returning.
        if (bundle) Put(*bundle, key, [&] { bundle->AddMesh(key, mesh); });
    }

    CookContext& _context;
    const SourceFile& _file;
    // Empty names mean the model is not skinned; the bone checks, the mesh data and the skeleton
    // entry all depend on that test.
    engine::SkeletonData _skeleton;
};

}  // namespace

void ModelCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* model = context.Document(file.Path);
    if (!model) return;
    if (!model->is_object()) {
        context.Errors.AtKey(file.Path, "", "must be a JSON object");
        return;
    }
    ModelReader reader(context, file);
    reader.Read(*model, nullptr);
    if (!reader.Skeleton().Names.empty()) {
        context.Declare("skeleton", file.Key + ".skeleton");
        context.Declare("skeleton", file.Bundle + "/" + file.Key + ".skeleton");
    }
    // Each mesh can be named with or without its bundle: "Hero/Sword" in bundle "Units" is also
    // "Units/Hero/Sword".
    for (const std::string& key : reader.MeshKeys) {
        context.Declare("model", key);
        context.Declare("model", file.Bundle + "/" + key);
    }
    context.DeclareKind("skeleton");
    if (!reader.Skeleton().Names.empty()) {
        context.Declare("skeleton", file.Key + ".skeleton");
        context.Declare("skeleton", file.Bundle + "/" + file.Key + ".skeleton");
    }
}

// Answers an empty map, without an error of its own, when there is no document or it is not an
// object.
std::map<std::string, engine::MeshData> ReadModelMeshes(CookContext& context, const SourceFile& file) {
    const Json* model = context.Document(file.Path);
    if (!model || !model->is_object()) return {};
    ModelReader reader(context, file);
    reader.Collect = true;
    reader.Read(*model, nullptr);
    // The move is needed because a member of a local object is otherwise copied on return, and
    // these meshes can be large.
    return std::move(reader.Meshes);
}

void ModelCooker::Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) {
    const Json* model = context.Document(file.Path);
    if (!model || !model->is_object()) return;
    // Only bundles that scanned without errors are built, so reading again reports nothing new.
    ModelReader reader(context, file);
    reader.Read(*model, &bundle);
}

}  // namespace cook
