#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

/// A scrolling list of items made from a package item: laid out in a column, a row or a flow, with gaps.
///
/// Items are either added one by one (AddItem) or made by count: SetNumItems makes or reuses items and
/// calls the item renderer for each. A virtual list makes only the items in view and reuses them while it
/// scrolls, so a list of a thousand entries holds a dozen widgets. Clicking an item raises OnClickItem
/// and, with a selection mode, selects it. Dragging scrolls (and a drag is no click).
class ListView : public Container {
public:
    enum class Layout { SingleColumn, SingleRow, FlowHorizontal, FlowVertical };
    enum class Selection { None, Single };

    ListView();

    const std::string& DefaultItem() const { return _defaultItem; }
    void SetDefaultItem(std::string url) { _defaultItem = std::move(url); }
    Layout ListLayout() const { return _layout; }
    void SetLayout(Layout layout, int columns = 1, float lineGap = 0, float columnGap = 0);
    void SetSelectionMode(Selection mode) { _selection = mode; }

    /// Fills an item for its index; set before SetNumItems.
    std::function<void(int index, Widget& item)> ItemRenderer;
    /// Makes only the items in view; the item renderer is called again as items scroll into view.
    void SetVirtual();
    bool IsVirtual() const { return _virtual; }

    int NumItems() const;
    void SetNumItems(int count);
    /// Adds one item of the default (or given) URL and answers it.
    Widget* AddItem(const std::string& url = "");
    void RemoveItems();
    /// The widget showing item `index`; null when a virtual list has not made it.
    Widget* ItemAt(int index) const;
    /// The index a widget of the list shows; -1 when it is none of them.
    int IndexOf(const Widget& item) const;
    void RefreshVirtualList();

    int SelectedIndex() const { return _selected; }
    void SetSelectedIndex(int index);

    float ScrollPosition() const { return _scroll; }
    void SetScrollPosition(float position);
    float MaxScroll() const;
    /// Scrolls so that item `index` is in view.
    void ScrollToView(int index);

    Signal<Widget&, UiEvent&> OnClickItem;

    void Tick(float unscaledSeconds) override;
    void HandleChildClick(Widget& child, UiEvent& event) override;
    bool HandleDrag(const Vec2& delta) override;
    void HandleDragEnd() override { _dragging = false; }

private:
    Vec2 ItemSize() const;
    Vec2 SlotPosition(int index) const;
    float ContentLength() const;
    void Layout_();
    std::unique_ptr<Widget> MakeItem(const std::string& url);

    std::string _defaultItem;
    Layout _layout = Layout::SingleColumn;
    int _columns = 1;
    float _lineGap = 0;
    float _columnGap = 0;
    Selection _selection = Selection::None;
    bool _virtual = false;
    int _count = 0;                                      // virtual lists: items in all
    std::vector<Handle<Widget>> _items;                  // non-virtual lists: the items in order
    std::vector<std::pair<int, Handle<Widget>>> _shown;  // virtual lists: index and widget in view
    std::vector<std::unique_ptr<Widget>> _spare;         // virtual lists: made items out of view
    int _selected = -1;
    float _scroll = 0;
    float _velocity = 0;
    bool _dragging = false;
};

}  // namespace engine
