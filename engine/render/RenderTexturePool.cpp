/*
 * Keeps a list of render targets and marks each as in use or free. Get takes the first free match
 * or makes a target, Release stamps it with the current frame, and EndFrame, meant to be called
 * once a frame, drops those that stayed free too long.
 */
#include "engine/render/RenderTexturePool.h"

#include <algorithm>

namespace engine {

std::shared_ptr<RenderTarget> RenderTexturePool::Get(int width, int height, TextureFormat format,
                                                     bool depth) {
    for (Entry& entry : _entries) {
        const RenderTarget& t = *entry.Target;
        // Compares the requested format, not the actual one: after a fallback to RGBA8 the actual
        // format would not match, and each Get would make another target.
        if (!entry.InUse && t.Width() == width && t.Height() == height && t.RequestedFormat() == format &&
            t.HasDepth() == depth) {
            entry.InUse = true;
            return entry.Target;
        }
    }
    _entries.push_back({std::make_shared<RenderTarget>(width, height, format, depth), true, 0});
    return _entries.back().Target;
}

void RenderTexturePool::Release(const std::shared_ptr<RenderTarget>& target) {
    for (Entry& entry : _entries) {
        if (entry.Target == target && entry.InUse) {
            entry.InUse = false;
            entry.ReleasedAt = _frame;
        }
    }
}

void RenderTexturePool::EndFrame() {
    ++_frame;
    // With IdleFrames at 60, a target released at frame 10 survives the call that reaches 70 and
    // goes at 71. Erasing drops the pool's reference; a holder of the shared_ptr still keeps the
    // target alive.
    std::erase_if(_entries, [&](const Entry& e) { return !e.InUse && _frame - e.ReleasedAt > IdleFrames; });
}

void RenderTexturePool::Clear() {
    std::erase_if(_entries, [](const Entry& e) { return !e.InUse; });
}

size_t RenderTexturePool::FreeCount() const {
    return std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.InUse; });
}

}  // namespace engine
