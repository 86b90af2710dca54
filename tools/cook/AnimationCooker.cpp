/*
 * Handles clips and animators in two passes that share one map of clips. Scan declares the names
 * of both kinds, checks each clip and keeps a pointer to its document; Check then looks up the
 * clips an animator names in that map, so Scan must have seen every file before the first Check.
 * Build writes each document into the bundle as JSON text.
 */
#include "tools/cook/AnimationCooker.h"

#include "engine/animation/AnimatorController.h"
#include "engine/assets/BundleFormat.h"

namespace cook {

engine::AnimationEventCatalog& EventCatalog() {
    static engine::AnimationEventCatalog catalog;
    return catalog;
}

// Static, so that the object scanning clips and the one checking animators see the same map. It
// holds bare pointers into the run's documents and must be cleared before they go.
std::map<std::string, const Json*>& AnimationCooker::Clips() {
    static std::map<std::string, const Json*> clips;
    return clips;
}

void AnimationCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    const std::string kind = _animator ? "animator" : "clip";
    context.Declare(kind, file.Bundle + "/" + file.Key);
    // The key alone is declared too, so a reference may leave out the bundle.
    context.Declare(kind, file.Key);
    if (_animator) return;  // animators are checked once every clip is known
    for (const engine::ContentIssue& issue : engine::CheckClip(*document, EventCatalog())) {
        context.Errors.AtKey(file.Path, issue.Key, issue.Message);
    }
    Clips()[engine::BundleFormat::FileName(file.Bundle) + "/" + file.Key] = document;
}

void AnimationCooker::Check(CookContext& context, const SourceFile& file) {
    if (!_animator) return;
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    const std::string bundle = engine::BundleFormat::FileName(file.Bundle);
    auto lookup = [&](const std::string& key) -> const Json* {
        auto& clips = Clips();
        if (auto found = clips.find(bundle + "/" + key); found != clips.end()) return found->second;
        // Not a clip of the animator's own bundle, so the first part of the path is tried as a
        // bundle: "Other/clips/Run" looks for "clips/Run" in "Other".
        const size_t slash = key.find('/');
        if (slash == std::string::npos) return nullptr;
        auto found = clips.find(engine::BundleFormat::FileName(key.substr(0, slash)) + key.substr(slash));
        return found == clips.end() ? nullptr : found->second;
    };
    for (const engine::ContentIssue& issue :
         engine::CheckAnimatorController(*document, lookup, EventCatalog())) {
        context.Errors.AtKey(file.Path, issue.Key, issue.Message);
    }
}

void AnimationCooker::Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) {
    if (const Json* document = context.Document(file.Path)) {
        bundle.AddText(file.Key, engine::EntryType::Json, document->dump());
    }
}

}  // namespace cook
