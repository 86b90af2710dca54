#pragma once

#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Label;
class Loader;
class Widget;
}  // namespace engine

namespace game {
class Equip;
struct GameItem;
struct ItemConfig;

/// Small UI routines several screens share: icon and quality-frame loaders for equipment and goods, an
/// equipment name, and fixed tween recipes (a sliding banner, a counting number, moves, scales, fades).
///
/// Static. Pictures live in the package "Public". Tweens run on scaled time and hold their widgets by
/// handle, so a widget torn down mid-recipe just ends it. Start and complete actions may be empty.
class MorvHelper {
public:
    using Action = std::function<void()>;

    static constexpr const char* Battle = "ui://Battle/";
    static constexpr const char* Main = "ui://Main/";
    static constexpr const char* Public = "ui://Public/";
    static constexpr float LayoutCentreX = 375;  ///< horizontal centre of the 750-unit layout

    /// The quality frames of package Public.
    enum class Quality { pzbai = 0, pzlan = 1, pzzi = 2, pzcheng = 3, pzhong = 4, pzlv = 5 };

    /// The goods row SetItemIcon last looked up (null before the first, or when it found none).
    static const game::ItemConfig* ItemConfig;

    /// The frame URL of a quality grade; "" for a grade without a frame.
    static std::string QualityFrameUrl(int quality);

    static void SetEquipIcon(engine::Loader& loader, const Equip& equip);
    static void SetEquipBg(engine::Loader& loader, const Equip& equip);
    static void SetEquipNameText(engine::Label& text, const Equip& equip);
    /// With `identify`, an equipment reward's Id is an owned item's identity rather than a row id.
    static void SetItemIcon(engine::Loader& loader, const GameItem& item, bool identify);
    static void SetItemBg(engine::Loader& loader, const GameItem& item);

    static void DoShowTipAnim(engine::Widget& component, Action complete);
    /// Counts the widget's text (a number) to `endValue` over `duration` seconds (0 or less: 1 s).
    static void TextChange(engine::Widget& object, float duration, int endValue, Action start,
                           Action complete);
    static void DoScaleTipAnim(engine::Widget& component, Action complete);
    static void HorizontalMove(engine::Widget& object, Action start, Action complete, bool dir,
                               float duration);
    static void DoScale(engine::Widget& object, Action start, Action complete, bool revise);
    static void DoScaleSeal(engine::Widget& object, Action start, Action complete);
    static void DoAlpha(engine::Widget& object, Action start, Action complete, bool toView);
    static void DoMove(engine::Widget& object, engine::Vec2 startPos, engine::Vec2 endPos, Action start,
                       Action complete);

    /// The screen's width in pixels, which the off-screen starting points are measured in.
    static float ScreenWidth();
};

}  // namespace game
