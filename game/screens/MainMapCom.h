#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Widgets.h"

namespace game {

class UIMainController;

/// One chapter tile of the home screen's map: the chapter's picture or its lock, the selection
/// frame with the chapter's name and progress, and the click that selects it.
///
/// A plain object owned by the home screen for the run; its widgets belong to the map and are held
/// by handle. `ChapterId` is -1 for a tile the difficulty has no chapter for.
class MainMapCom {
public:
    MainMapCom(engine::Container& view, UIMainController& parent, int chapterId);

    int ChapterId = -1;

    void OnShow();
    void OnHide();
    void SetChapterName();
    /// 1 open and shown, 0 locked or newly open, -1 no chapter.
    void SetState();
    int IsUnlock() const { return _isUnlock; }
    void SetIsLock();
    void ResetMapChapterId(int chapterId);
    void Select();
    void CancelSelect();
    bool IsSelected() const;
    /// The tile's centre point in `target`'s coordinates.
    engine::Vec2 GetCentPos(const engine::Widget& target) const;
    const engine::Handle<engine::Container>& View() const { return _mainView; }

private:
    void ClickMap(engine::UiEvent& context);
    /// Slides the name plate, which is wider than the tile, so that it stays whole under a tile near a side.
    void KeepPlateOnScreen();

    engine::Handle<engine::Container> _mainView;
    engine::Handle<engine::Widget> _centerPos;
    engine::Handle<engine::Widget> _mapImage;
    engine::Handle<engine::Widget> _lockImage;
    engine::Handle<engine::Container> Com_Choose;
    engine::Handle<engine::Container> Com_ChapterName;
    engine::Handle<engine::Label> Text_ChapterName;
    float _plateX = 0;  // the plate's authored place under the tile
    int _isUnlock = -1;
    int _click = 0;             // listener id on the tile, 0 when unbound
    UIMainController& _parent;  // owns this tile and outlives it
};

}  // namespace game
