#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderTarget.h"

namespace engine {

/// Temporary render targets for passes that need one for a frame (bloom chains, fog buffers).
///
/// Get hands out a free target of the same size, format and depth if one exists, else makes one; Release
/// gives it back for reuse. The pool holds every target it made, so a target released late is still the
/// pool's to reuse; targets left free for `IdleFrames` calls of EndFrame are deleted.
class RenderTexturePool {
public:
    static constexpr int IdleFrames = 60;

    std::shared_ptr<RenderTarget> Get(int width, int height, TextureFormat format = TextureFormat::RGBA8,
                                      bool depth = false);
    /// Gives a target back; one the pool did not make, or already free, is ignored.
    void Release(const std::shared_ptr<RenderTarget>& target);
    /// Counts a frame and deletes targets idle for too long.
    void EndFrame();
    /// Deletes every free target.
    void Clear();

    size_t Count() const { return _entries.size(); }
    size_t FreeCount() const;

private:
    struct Entry {
        std::shared_ptr<RenderTarget> Target;
        bool InUse = false;
        int64_t ReleasedAt = 0;
    };
    std::vector<Entry> _entries;
    int64_t _frame = 0;
};

}  // namespace engine
