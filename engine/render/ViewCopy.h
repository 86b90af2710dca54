#pragma once

namespace engine {

class RenderTarget;
struct RenderView;

/// Copies the colour of what `source` draws into (its target, or the window when it has none) over the
/// whole of `destination`, scaling to fit; no shader is involved. Screen effects take the finished picture
/// this way before they draw over it. The window's framebuffer is bound again afterwards.
void CopyViewColor(const RenderView& source, const RenderTarget& destination);

}  // namespace engine
