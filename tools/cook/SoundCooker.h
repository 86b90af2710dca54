#pragma once

#include "tools/cook/CookContext.h"

namespace cook {

/// Sounds (`*.sound.json`, a recipe of layers) and music (`*.music.json`, a score of tracks), synthesised
/// while cooking into WAV entries: nothing recorded is shipped. References of kind "sound" name them as
/// "Bundle/key" or by key within their bundle.
class SoundCooker final : public Cooker {
public:
    explicit SoundCooker(bool music) : _music(music) {}
    void Scan(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;

private:
    bool _music;
};

}  // namespace cook
