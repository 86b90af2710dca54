#pragma once

#include <functional>

namespace game {

struct SoundConfig;

/// What one source plays: the sound's table row and what to run when it counts as finished.
///
/// Pooled by SoundServices: taken for a play, cleared and handed back when an effect ends. Rows are the
/// table's own and live for the run, so the pointer never dangles.
struct SoundData {
    const SoundConfig* Config = nullptr;
    std::function<void()> Complete;  ///< may be empty

    void SetData(const SoundConfig* config, std::function<void()> action) {
        Config = config;
        Complete = std::move(action);
    }
    void ResetData() {
        Config = nullptr;
        Complete = nullptr;
    }
};

}  // namespace game
