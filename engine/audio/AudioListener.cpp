/*
 * Keeps the enabled listeners in the order they were enabled and answers with the last one alive.
 * Disabling that one hands hearing back to the one before.
 */
#include "engine/audio/AudioListener.h"

#include <vector>

namespace engine {
namespace {

/// Enabled listeners, the latest last.
std::vector<Handle<AudioListener>>& Listening() {
    static std::vector<Handle<AudioListener>> enabled;
    return enabled;
}

}  // namespace

AudioListener* AudioListener::Current() {
    auto& enabled = Listening();
    // Dead handles further in wait until they reach the end or OnDisable sweeps them out.
    while (!enabled.empty() && !enabled.back())
        enabled.pop_back();
    return enabled.empty() ? nullptr : enabled.back().Get();
}

void AudioListener::OnEnable() {
    Listening().push_back(Handle<AudioListener>(this));
}

void AudioListener::OnDisable() {
    auto& enabled = Listening();
    std::erase_if(enabled, [this](const Handle<AudioListener>& h) { return !h || h.Get() == this; });
}

}  // namespace engine
