/*
 * Lays out equally sized items along one scroll axis and moves them by changing their positions.
 * Layout_ places an item at its slot minus the scroll offset, and the slot follows from the index.
 * A plain list keeps a widget for each item; a virtual one holds a count and lets
 * RefreshVirtualList swap widgets between the shown set and the spares. Scrolling by drag, glide
 * or ScrollToView goes through SetScrollPosition, which clamps, refreshes the virtual window and
 * then lays out, in that order.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Package.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {
constexpr float Friction = 6.0f;  // per second: how fast a flicked list comes to rest
}

ListView::ListView() {
    SetClipChildren(true);
}

void ListView::SetLayout(Layout layout, int columns, float lineGap, float columnGap) {
    _layout = layout;
    // At least one, because SlotPosition divides by it in the flow layouts.
    _columns = std::max(1, columns);
    _lineGap = lineGap;
    _columnGap = columnGap;
    Layout_();
}

void ListView::SetVirtual() {
    if (_virtual) return;
    // Emptying the list sets the count back to zero, so SetNumItems has to come after this call.
    RemoveItems();
    _virtual = true;
}

std::unique_ptr<Widget> ListView::MakeItem(const std::string& url) {
    const std::string& source = url.empty() ? _defaultItem : url;
    std::unique_ptr<Widget> item = UiPool::Get(source);
    if (!item) Log::Warning("list {} cannot make its item {}", Name(), source);
    return item;
}

int ListView::NumItems() const {
    return _virtual ? _count : static_cast<int>(_items.size());
}

Widget* ListView::AddItem(const std::string& url) {
    if (_virtual) {
        Log::Warning("list {} is virtual; set the number of items instead", Name());
        return nullptr;
    }
    std::unique_ptr<Widget> item = MakeItem(url);
    if (!item) return nullptr;
    Widget& added = AddChild(std::move(item));
    _items.emplace_back(&added);
    Layout_();
    return &added;
}

void ListView::RemoveItems() {
    for (const auto& handle : _items) {
        if (Widget* item = handle.Get()) UiPool::Return(RemoveChild(*item));
    }
    _items.clear();
    for (auto& [index, handle] : _shown) {
        if (Widget* item = handle.Get()) UiPool::Return(RemoveChild(*item));
    }
    _shown.clear();
    for (auto& spare : _spare)
        UiPool::Return(std::move(spare));
    _spare.clear();
    _count = 0;
    _selected = -1;
}

void ListView::SetNumItems(int count) {
    count = std::max(0, count);
    if (_virtual) {
        _count = count;
        // Every shown item is filled again: the data behind the indices may have changed.
        for (auto& [index, handle] : _shown) {
            if (Widget* item = handle.Get()) _spare.push_back(RemoveChild(*item));
        }
        // With nothing shown, the refresh takes the visible indices as missing and runs the item
        // renderer for them, on widgets drawn from the spares.
        _shown.clear();
        SetScrollPosition(_scroll);
        RefreshVirtualList();
        return;
    }
    while (static_cast<int>(_items.size()) > count) {
        if (Widget* item = _items.back().Get()) UiPool::Return(RemoveChild(*item));
        _items.pop_back();
    }
    while (static_cast<int>(_items.size()) < count) {
        if (AddItem() == nullptr) break;
    }
    if (ItemRenderer) {
        for (size_t i = 0; i < _items.size(); ++i) {
            if (Widget* item = _items[i].Get()) ItemRenderer(static_cast<int>(i), *item);
        }
    }
    if (_selected >= count) _selected = -1;
    Layout_();
}

Widget* ListView::ItemAt(int index) const {
    if (_virtual) {
        for (const auto& [i, handle] : _shown) {
            if (i == index) return handle.Get();
        }
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(_items.size())) return nullptr;
    return _items[static_cast<size_t>(index)].Get();
}

int ListView::IndexOf(const Widget& item) const {
    if (_virtual) {
        for (const auto& [i, handle] : _shown) {
            if (handle.Get() == &item) return i;
        }
        return -1;
    }
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].Get() == &item) return static_cast<int>(i);
    }
    return -1;
}

// Slots share one size, taken from the first item at hand. Before a widget exists the size comes
// from the package description, so a virtual list can work out its window before making an item.
Vec2 ListView::ItemSize() const {
    if (!_items.empty()) {
        if (Widget* first = _items.front().Get()) return first->Size();
    }
    if (!_shown.empty()) {
        if (Widget* first = _shown.front().second.Get()) return first->Size();
    }
    return UiPackage::ItemSize(_defaultItem);
}

// In the flow layouts _columns is the number of items on a line, which for FlowVertical means
// items down one column. With 3 per line, items 40 by 40 and gaps of 10, index 7 lands at (50,
// 100) in FlowHorizontal and at (100, 50) in FlowVertical.
Vec2 ListView::SlotPosition(int index) const {
    const Vec2 item = ItemSize();
    switch (_layout) {
        case Layout::SingleColumn:
            return {0, index * (item.y + _lineGap)};
        case Layout::SingleRow:
            return {index * (item.x + _columnGap), 0};
        case Layout::FlowHorizontal: {
            const int row = index / _columns, column = index % _columns;
            return {column * (item.x + _columnGap), row * (item.y + _lineGap)};
        }
        case Layout::FlowVertical: {
            const int column = index / _columns, row = index % _columns;
            return {column * (item.x + _columnGap), row * (item.y + _lineGap)};
        }
    }
    return {0, 0};
}

float ListView::ContentLength() const {
    const int count = NumItems();
    if (count == 0) return 0;
    const Vec2 item = ItemSize();
    const bool horizontal = _layout == Layout::SingleRow || _layout == Layout::FlowVertical;
    const Vec2 last = SlotPosition(count - 1);
    // No gap follows the last line: a column of five items 40 high with a gap of 10 gives 4 * 50 +
    // 40 = 240.
    return horizontal ? last.x + item.x : last.y + item.y;
}

float ListView::MaxScroll() const {
    const bool horizontal = _layout == Layout::SingleRow || _layout == Layout::FlowVertical;
    // Kept at zero or above, since std::clamp in SetScrollPosition needs an upper bound no lower
    // than its lower one.
    return std::max(0.0f, ContentLength() - (horizontal ? Width() : Height()));
}

void ListView::SetScrollPosition(float position) {
    _scroll = std::clamp(position, 0.0f, MaxScroll());
    if (_virtual) RefreshVirtualList();
    Layout_();
}

void ListView::ScrollToView(int index) {
    if (index < 0 || index >= NumItems()) return;
    const bool horizontal = _layout == Layout::SingleRow || _layout == Layout::FlowVertical;
    const Vec2 slot = SlotPosition(index), item = ItemSize();
    const float start = horizontal ? slot.x : slot.y;
    const float length = horizontal ? item.x : item.y;
    const float view = horizontal ? Width() : Height();
    // Moves only as far as needed: with a view of 200 at scroll 0, an item from 250 to 290 leads
    // to 290 - 200 = 90.
    if (start < _scroll)
        SetScrollPosition(start);
    else if (start + length > _scroll + view)
        SetScrollPosition(start + length - view);
}

void ListView::RefreshVirtualList() {
    if (!_virtual) return;
    const bool horizontal = _layout == Layout::SingleRow || _layout == Layout::FlowVertical;
    const Vec2 item = ItemSize();
    const float step = horizontal ? item.x + _columnGap : item.y + _lineGap;
    const int perLine = (_layout == Layout::FlowHorizontal || _layout == Layout::FlowVertical) ? _columns : 1;
    const float view = horizontal ? Width() : Height();
    int first = 0, last = _count - 1;
    // In a column with a step of 50, scroll 120 and view 200 give floor(2.4) = 2 and ceil(6.4) =
    // 7, so indices 2 to 7 are made, the last as a margin. In a flow with three per line the same
    // numbers give 6 to 23, cut to the count. A step of zero cannot be divided by, so the whole
    // list is made instead.
    if (step > 0) {
        first = std::max(0, static_cast<int>(std::floor(_scroll / step)) * perLine);
        last = std::min(_count - 1,
                        static_cast<int>(std::ceil((_scroll + view) / step)) * perLine + perLine - 1);
    }
    // Items that left the view become spares; then the missing indices are filled from spares.
    for (size_t i = 0; i < _shown.size();) {
        const int index = _shown[i].first;
        Widget* widget = _shown[i].second.Get();
        if (widget != nullptr && index >= first && index <= last) {
            ++i;
            continue;
        }
        if (widget != nullptr) _spare.push_back(RemoveChild(*widget));
        // The index i stays put, because the erase moves the next entry into this place.
        _shown.erase(_shown.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (int index = first; index <= last; ++index) {
        if (ItemAt(index) != nullptr) continue;
        std::unique_ptr<Widget> made;
        if (!_spare.empty()) {
            made = std::move(_spare.back());
            _spare.pop_back();
        } else {
            made = MakeItem("");
        }
        // The remaining indices would ask for the same default item, so going on would only repeat
        // the warning.
        if (!made) break;
        Widget& added = AddChild(std::move(made));
        _shown.emplace_back(index, Handle<Widget>(&added));
        if (ItemRenderer) ItemRenderer(index, added);
        // A reused widget may still carry the look of its former index, so the selection is set
        // afresh.
        if (auto* button = added.As<Button>()) button->SetSelected(index == _selected);
    }
}

void ListView::Layout_() {
    const bool horizontal = _layout == Layout::SingleRow || _layout == Layout::FlowVertical;
    const Vec2 offset = horizontal ? Vec2(-_scroll, 0) : Vec2(0, -_scroll);
    if (_virtual) {
        for (auto& [index, handle] : _shown) {
            if (Widget* item = handle.Get()) {
                const Vec2 slot = SlotPosition(index) + offset;
                item->SetPosition(slot.x, slot.y);
            }
        }
        return;
    }
    for (size_t i = 0; i < _items.size(); ++i) {
        if (Widget* item = _items[i].Get()) {
            const Vec2 slot = SlotPosition(static_cast<int>(i)) + offset;
            item->SetPosition(slot.x, slot.y);
        }
    }
}

void ListView::SetSelectedIndex(int index) {
    // Stored even when a virtual list has not made the item; RefreshVirtualList applies it once
    // the item appears.
    _selected = index;
    for (int i = 0; i < NumItems(); ++i) {
        if (Widget* item = ItemAt(i)) {
            if (auto* button = item->As<Button>()) button->SetSelected(i == index);
        }
    }
}

void ListView::HandleChildClick(Widget& child, UiEvent& event) {
    const int index = IndexOf(child);
    if (index < 0) return;
    // Selected before the signal, so handlers read the new SelectedIndex.
    if (_selection == Selection::Single) SetSelectedIndex(index);
    OnClickItem.Raise(child, event);
}

bool ListView::HandleDrag(const Vec2& delta) {
    if (MaxScroll() <= 0) return false;
    const bool horizontal = _layout == Layout::SingleRow || _layout == Layout::FlowVertical;
    const float along = horizontal ? delta.x : delta.y;
    // A move purely across the list starts no drag but keeps one going.
    if (along == 0) return _dragging;
    _dragging = true;
    _velocity = -along * 30.0f;  // units a second, as if the last move took one frame
    SetScrollPosition(_scroll - along);
    return true;
}

void ListView::Tick(float unscaledSeconds) {
    Container::Tick(unscaledSeconds);
    // Held lists follow the finger; let go, they glide on and slow down.
    if (_dragging) return;
    if (std::abs(_velocity) < 1) {
        _velocity = 0;
        return;
    }
    SetScrollPosition(_scroll + _velocity * unscaledSeconds);
    // At 1/60 s a step keeps 1 - 6/60 = 0.9 of the speed; the max stops steps longer than 1/6 s
    // from turning the list back.
    _velocity *= std::max(0.0f, 1 - Friction * unscaledSeconds);
    if (_scroll <= 0 || _scroll >= MaxScroll()) _velocity = 0;
}

}  // namespace engine
