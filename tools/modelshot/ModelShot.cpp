// build/modelshot: one picture of a model or prefab alone, for looking at content without playing to it.
//
//     build/modelshot [--data DIR] [--size WxH] [--fit F] [--yaw DEG] [--material KEY] [--background #RRGGBB]
//                     --out FILE.png SUBJECT...
//
// A SUBJECT is "Bundle/key" (a prefab, or else a mesh of a model file, "Bundle/File/Mesh"), optionally
// dressed in skinned parts found on its rig by bone name ("HeroCommom/Hero+Default_Helmet+Default_Armor") and
// posed at a clip: "Bundle/key@ClipBundle/clip:SECONDS". Several subjects stand side by side, left to right.
// The camera looks down at the battle camera's 55 degrees and stands back until the tallest subject fills F
// of the picture's height (0.8 unless given; 0.12 shows a hero at its battle size).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/app/App.h"
#include "engine/assets/AssetService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "engine/scene/SceneRenderer.h"

namespace {

/// The battle camera's pitch, in degrees down from the horizon.
constexpr float CameraPitch = 55;
constexpr float FieldOfView = 30;
/// Frames run before the shot, so that every renderer has woken and found its mesh.
constexpr int SettleFrames = 2;
/// Gap between subjects standing side by side, in units of the widest one.
constexpr float SpacingFactor = 1.25f;
/// The game's own lit look for a bare mesh; skinned meshes use the hero parts' material.
constexpr const char* DefaultMaterial = "Diorama/Lit";
constexpr const char* DefaultSkinnedMaterial = "HeroCommom/PartLit";

struct Subject {
    std::string Bundle;
    std::string Key;
    /// Parts worn on the subject's rig: skinned prefabs whose bones are found by name below the subject.
    std::vector<std::string> Parts;
    std::string ClipBundle;
    std::string ClipKey;
    float ClipTime = 0;
};

struct Options {
    engine::AppOptions App;
    std::string Out;
    std::string Material;
    float Fit = 0.8f;
    float Yaw = 180;
    engine::Color Background = engine::Color::Hex(0x7E9A74);
    std::vector<Subject> Subjects;
};

bool SplitReference(const std::string& reference, std::string& bundle, std::string& key) {
    const size_t slash = reference.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == reference.size()) return false;
    bundle = reference.substr(0, slash);
    key = reference.substr(slash + 1);
    return true;
}

Subject ParseSubject(const std::string& text) {
    Subject subject;
    const size_t at = text.find('@');
    std::string model = text.substr(0, at);
    for (size_t plus = model.rfind('+'); plus != std::string::npos; plus = model.rfind('+')) {
        subject.Parts.insert(subject.Parts.begin(), model.substr(plus + 1));
        model.resize(plus);
    }
    if (!SplitReference(model, subject.Bundle, subject.Key))
        throw std::runtime_error("a subject is Bundle/key, not " + text);
    for (std::string& part : subject.Parts)
        if (part.find('/') == std::string::npos) part = subject.Bundle + "/" + part;
    if (at == std::string::npos) return subject;
    const std::string clip = text.substr(at + 1);
    const size_t colon = clip.rfind(':');
    if (!SplitReference(clip.substr(0, colon), subject.ClipBundle, subject.ClipKey))
        throw std::runtime_error("a clip is Bundle/clip[:seconds], not " + clip);
    if (colon != std::string::npos) subject.ClipTime = std::strtof(clip.c_str() + colon + 1, nullptr);
    return subject;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

/// Puts each part on the rig below `model`: its skinned renderers find their bones there by name.
void Wear(engine::GameObject& model, const std::vector<std::string>& parts) {
    engine::Scene& scene = engine::Runtime::Get().ActiveScene();
    for (const std::string& reference : parts) {
        std::string bundle, key;
        if (!SplitReference(reference, bundle, key))
            throw std::runtime_error("a part is Bundle/key, not " + reference);
        auto part = engine::AssetService::Instantiate(bundle, key, scene, &model.GetTransform());
        if (!part) throw std::runtime_error("no part " + reference);
        for (auto* renderer : part->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
            renderer->RootBone = engine::Handle<engine::Transform>(&model.GetTransform());
            renderer->BindBones();
        }
    }
}

/// Makes the subject in the active scene: its prefab, or a bare object drawing its mesh.
engine::GameObject& Make(const Subject& subject, const Options& options) {
    auto bundle = engine::AssetService::LoadBundle(subject.Bundle);
    if (!bundle) throw std::runtime_error("no bundle " + subject.Bundle);
    engine::Scene& scene = engine::Runtime::Get().ActiveScene();
    if (bundle->TypeOf(subject.Key) == engine::EntryType::Json) {
        auto made = engine::AssetService::Instantiate(subject.Bundle, subject.Key, scene);
        if (made) {
            Wear(*made, subject.Parts);
            return *made;
        }
    }
    auto mesh = engine::AssetService::GetMesh(subject.Bundle, subject.Key);
    if (!mesh) throw std::runtime_error("neither a prefab nor a mesh: " + subject.Bundle + "/" + subject.Key);
    engine::GameObject& object = engine::Runtime::Get().CreateObject(subject.Key);
    // Renderers resolve their keys when they wake, which an active object does at once.
    object.SetActive(false);
    const std::string reference = subject.Bundle + "/" + subject.Key;
    const bool skinned = !mesh->BoneNames.empty();
    std::string material = options.Material;
    if (material.empty()) material = skinned ? DefaultSkinnedMaterial : DefaultMaterial;
    if (skinned) {
        auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
        renderer.MeshKey = reference;
        renderer.MaterialKeys = {material};
    } else {
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.MeshKey = reference;
        renderer.MaterialKeys = {material};
    }
    object.SetActive(true);
    return object;
}

/// Puts the bones below `object` in the clip's pose at the subject's time.
void Pose(engine::GameObject& object, const Subject& subject) {
    if (subject.ClipKey.empty()) return;
    auto json = engine::AssetService::GetJson(subject.ClipBundle, subject.ClipKey);
    if (!json) throw std::runtime_error("no clip " + subject.ClipBundle + "/" + subject.ClipKey);
    const engine::AnimationClip clip = engine::AnimationClip::FromJson(*json);
    const float time = std::fmod(std::max(0.0f, subject.ClipTime), clip.Length + 1e-4f);
    for (const engine::BoneTrack& track : clip.Tracks) {
        engine::Transform* bone = object.GetTransform().FindDeep(track.Bone);
        if (bone == nullptr) continue;
        engine::BonePose pose{bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale()};
        track.Sample(time, pose);
        bone->SetLocalPosition(pose.Position);
        bone->SetLocalRotation(pose.Rotation);
        bone->SetLocalScale(pose.Scale);
    }
}

engine::Bounds BoundsOf(engine::GameObject& object) {
    bool any = false;
    engine::Bounds all;
    for (auto* renderer : object.GetComponentsInChildren<engine::Renderer>()) {
        const engine::Bounds box = renderer->WorldBounds();
        if (!any) {
            all = box;
            any = true;
        } else {
            all.Min = glm::min(all.Min, box.Min);
            all.Max = glm::max(all.Max, box.Max);
        }
    }
    if (!any) all = {object.GetTransform().Position(), object.GetTransform().Position()};
    return all;
}

int Shoot(const Options& options) {
    engine::App app(options.App);
    app.SetDrawing(false);
    std::vector<engine::GameObject*> made;
    for (const Subject& subject : options.Subjects) {
        made.push_back(&Make(subject, options));
        // Off from the start, so that the rest pose or the clip's is what is drawn, not the animator's.
        for (auto* animator : made.back()->GetComponentsInChildren<engine::Animator>(true))
            animator->SetEnabled(false);
    }
    for (int i = 0; i < SettleFrames; ++i)
        app.Frame(false);

    // Side by side along x, each turned to show the camera its face.
    float widest = 1, tallest = 1;
    for (auto* object : made) {
        const engine::Bounds box = BoundsOf(*object);
        widest = std::max(widest, std::max(box.Max.x - box.Min.x, box.Max.z - box.Min.z));
        tallest = std::max(tallest, box.Max.y - box.Min.y);
    }
    const float spacing = widest * SpacingFactor;
    for (size_t i = 0; i < made.size(); ++i) {
        engine::Transform& transform = made[i]->GetTransform();
        transform.SetPosition({(static_cast<float>(i) - (made.size() - 1) * 0.5f) * spacing, 0, 0});
        transform.SetEulerAngles({0, options.Yaw, 0});
        Pose(*made[i], options.Subjects[i]);
    }
    app.Frame(false);
    engine::Bounds scene = BoundsOf(*made.front());
    for (auto* object : made) {
        const engine::Bounds box = BoundsOf(*object);
        scene.Min = glm::min(scene.Min, box.Min);
        scene.Max = glm::max(scene.Max, box.Max);
    }

    // Far enough back that the tallest subject takes `Fit` of the height, and the row fits the width.
    engine::GameObject& eye = engine::Runtime::Get().CreateObject("ModelShotCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.Background = options.Background;
    camera.FieldOfView = FieldOfView;
    const float halfView = std::tan(glm::radians(FieldOfView * 0.5f));
    const float aspect =
        static_cast<float>(app.GetHost().Width()) / static_cast<float>(app.GetHost().Height());
    const float seenHeight = tallest * std::sin(glm::radians(CameraPitch)) +
                             (scene.Max.z - scene.Min.z) * std::cos(glm::radians(CameraPitch));
    float distance = seenHeight / options.Fit / (2 * halfView);
    distance = std::max(distance, (scene.Max.x - scene.Min.x) * 1.1f / (2 * halfView * aspect));
    const engine::Vec3 centre = scene.Center();
    const engine::Vec3 back{0, std::sin(glm::radians(CameraPitch)), -std::cos(glm::radians(CameraPitch))};
    eye.GetTransform().SetPosition(centre + back * distance);
    eye.GetTransform().SetEulerAngles({CameraPitch, 0, 0});
    camera.Far = distance * 4;

    engine::SceneRenderer::Get().SetDrawing(true);
    app.Frame(false);
    const std::vector<uint8_t> pixels = app.GetHost().ReadPixels();
    const int w = app.GetHost().Width(), h = app.GetHost().Height();
    if (stbi_write_png(options.Out.c_str(), w, h, 4, pixels.data(), w * 4) == 0) {
        std::fprintf(stderr, "modelshot: cannot write %s\n", options.Out.c_str());
        return 1;
    }
    std::printf("%s\n", options.Out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.App.Host.Offscreen = true;
    options.App.Host.SimulatedTime = true;
    options.App.Host.Width = 600;
    options.App.Host.Height = 600;
    options.App.LoopbackAudio = true;
    options.App.FakeNetwork = true;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "--data" && hasValue) {
                options.App.DataFolder = argv[++i];
            } else if (arg == "--size" && hasValue) {
                if (!ParseSize(argv[++i], options.App.Host.Width, options.App.Host.Height))
                    throw std::runtime_error("--size wants WIDTHxHEIGHT");
            } else if (arg == "--fit" && hasValue) {
                options.Fit = std::strtof(argv[++i], nullptr);
                if (!(options.Fit > 0 && options.Fit <= 1)) throw std::runtime_error("--fit wants 0..1");
            } else if (arg == "--yaw" && hasValue) {
                options.Yaw = std::strtof(argv[++i], nullptr);
            } else if (arg == "--material" && hasValue) {
                options.Material = argv[++i];
            } else if (arg == "--background" && hasValue) {
                const std::string hex = argv[++i];
                options.Background = engine::Color::Hex(
                    static_cast<unsigned>(std::strtoul(hex.c_str() + (hex[0] == '#' ? 1 : 0), nullptr, 16)));
            } else if (arg == "--out" && hasValue) {
                options.Out = argv[++i];
            } else if (!arg.empty() && arg[0] != '-') {
                options.Subjects.push_back(ParseSubject(arg));
            } else {
                throw std::runtime_error("unknown argument " + arg);
            }
        }
        if (options.Out.empty() || options.Subjects.empty())
            throw std::runtime_error(
                "usage: modelshot [--data DIR] [--size WxH] [--fit F] [--yaw DEG] "
                "[--material KEY] [--background #RRGGBB] --out FILE.png "
                "Bundle/key[+part...][@Bundle/clip:seconds]...");
        return Shoot(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "modelshot: %s\n", error.what());
        return 2;
    }
}
