#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Root.h"

namespace game {

/// The window toasts play in: full screen, sorting order 60, taking no touches of its own.
///
/// Made on first use and owned by the UI root; Instance() makes it again if the root was torn down.
/// Each toast plays its first transition and goes back to the component pool when that ends; the return
/// waits until the layer's own tick has walked its children.
class ToastLayer final : public engine::Window {
public:
    static ToastLayer& Instance();

    /// Shows `toast` centred with `text` in its "Text_Toast"; null (no such component) is only logged.
    void Play(std::unique_ptr<engine::Widget> toast, const std::string& text);
    size_t Playing() const { return ChildCount(); }

    void Tick(float unscaledSeconds) override;
    engine::Widget* HitTest(const engine::Vec2& local) override;

private:
    void Finish(engine::Widget& toast);

    std::vector<engine::Handle<engine::Widget>> _finished;
};

}  // namespace game
