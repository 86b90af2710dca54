#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Signal.h"

namespace engine {

class Container;

/// A set of named pages of a component, one selected at a time: tabs, button states, window modes.
///
/// Children bind their visibility, place, size, look, colour, text or icon to pages through gears;
/// selecting a page applies every gear of the component, then raises OnChanged. Owned by its component.
class Controller : public Object {
public:
    Controller(std::string name, std::vector<std::string> pages);

    const std::string& Name() const { return _name; }
    size_t PageCount() const { return _pages.size(); }
    const std::string& PageName(size_t index) const { return _pages[index]; }
    int SelectedIndex() const { return _selected; }
    /// Selects a page by index; out of range is ignored with a warning. Raises OnChanged when it changes.
    void SetSelectedIndex(int index);
    const std::string& SelectedPage() const;
    /// Selects a page by name; an unknown name is ignored with a warning.
    void SetSelectedPage(const std::string& name);
    int PreviousIndex() const { return _previous; }
    /// Re-applies the current page to the gears without raising OnChanged (after a component is built).
    void Apply();

    Signal<Controller&> OnChanged;

private:
    friend class Container;
    void SetOwner(Container* owner) { _owner = owner; }

    std::string _name;
    std::vector<std::string> _pages;
    int _selected = 0;
    int _previous = -1;
    Container* _owner = nullptr;  // the component that owns this controller
};

}  // namespace engine
