/*
 * Checks sound and music recipes in Scan, then synthesises them in Build and stores the result as
 * WAV data; the _music flag picks the checker and the synthesiser.
 */
#include "tools/cook/SoundCooker.h"

#include "engine/assets/BundleFormat.h"
#include "engine/audio/Pcm.h"
#include "engine/audio/Synth.h"

namespace cook {

void SoundCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    const auto issues = _music ? engine::CheckMusic(*document) : engine::CheckSound(*document);
    for (const engine::ContentIssue& issue : issues)
        context.Errors.AtKey(file.Path, issue.Key, issue.Message);
    // Both names are declared, even when the check found issues: key "bell" in bundle "Town"
    // becomes "Town/bell" and "bell".
    context.Declare("sound", file.Bundle + "/" + file.Key);
    context.Declare("sound", file.Key);
}

void SoundCooker::Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    try {
        const engine::Pcm pcm =
            _music ? engine::SynthesizeMusic(*document) : engine::SynthesizeSound(*document);
        bundle.Add(file.Key, engine::EntryType::Raw, engine::EncodeWav(pcm));
    } catch (const std::exception& error) {
        context.Errors.AtKey(file.Path, "", error.what());
    }
}

}  // namespace cook
