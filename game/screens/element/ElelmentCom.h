#pragma once

#include <memory>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "game/frame/save/ElementType.h"

namespace game {

/// One element icon on a ring of the combination rules screen. Touching it turns its ring until it stands
/// at the front and makes it that ring's member of the pair shown.
///
/// Built by the UI toolkit as the package's ring item (the window manager binds the item to this class);
/// the ten items live in the rules screen's tree for the run. The ring orders are shared by all items of a
/// ring, so they are class-wide; a touch while its ring is still turning is ignored, so the ring always
/// comes to rest on one of its five places.
class ElelmentCom final : public engine::Container {
public:
    static constexpr const char* ItemName = "Com_RingElement";  ///< the package item built as this class
    static constexpr const char* OuterRing = "Com_OutElement";
    static constexpr const char* InnerRing = "Com_InnerElement";
    static constexpr float TurnSeconds = 0.5f;

    /// Entry k: the number n of the child "Com_Element<n>" standing at ring place k.
    static inline std::vector<int> listOutIndex{0, 1, 2, 3, 4};
    static inline std::vector<int> listInnerIndex{0, 1, 2, 3, 4};

    engine::Handle<engine::Loader> Loader_Element;
    std::vector<float> listAngle;

    void ConstructFromPackage() override;
    void InitData(ElementType elementType, int index);
    void ElementClick();
    /// Rotates `list` left by `index`.
    static void ResetIndex(std::vector<int>& list, int index);
    /// Whether a ring (the outer or inner ring component) is turning now.
    static bool IsTurning(const engine::Widget& ring);
    /// Stops every turn at once (the window is hidden).
    static void StopTurns();

    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    ElementType Element() const { return _elementType; }

private:
    int _index = 0;
    ElementType _elementType = ElementType::Lei;
};

}  // namespace game
