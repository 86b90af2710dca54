/*
 * Keeps one page selected and pushes that choice into the gears of the widgets beneath the owner.
 * Selecting by name ends in selecting by index; a real change records the previous page, applies
 * the gears, then notifies listeners. Without an owner no widget is touched.
 */
#include "engine/ui/Controller.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/ui/Widget.h"

namespace engine {

Controller::Controller(std::string name, std::vector<std::string> pages)
    : _name(std::move(name)), _pages(std::move(pages)) {
    // Index 0 is selected from the start, so there must be a page for SelectedPage to return.
    if (_pages.empty()) _pages.push_back("0");
}

const std::string& Controller::SelectedPage() const {
    return _pages[static_cast<size_t>(_selected)];
}

void Controller::Apply() {
    if (_owner == nullptr) return;
    // Gears may sit on any widget below the owning component.
    std::function<void(Widget&)> visit = [&](Widget& widget) {
        widget.ApplyGears(*this);
        if (auto* container = widget.As<Container>()) {
            for (size_t i = 0; i < container->ChildCount(); ++i)
                visit(container->ChildAt(i));
        }
    };
    for (size_t i = 0; i < _owner->ChildCount(); ++i)
        visit(_owner->ChildAt(i));
}

void Controller::SetSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_pages.size())) {
        Log::Warning("controller {} has no page {}", _name, index);
        return;
    }
    if (index == _selected) return;
    _previous = _selected;
    _selected = index;
    // Gears come first, so listeners find the widgets already on the new page.
    Apply();
    OnChanged.Raise(*this);
}

void Controller::SetSelectedPage(const std::string& name) {
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (_pages[i] == name) return SetSelectedIndex(static_cast<int>(i));
    }
    Log::Warning("controller {} has no page named {}", _name, name);
}

}  // namespace engine
