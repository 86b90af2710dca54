#pragma once

#include <array>
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Transition;
}

namespace game {

/// A damage or healing number that rises from a role's bar and fades, one play of its transition long.
///
/// Made from "Com_BloodNumber" of the "Battle" package and lent by the UI pool for a single showing;
/// the overlay takes it back when the transition ends. Its transitions are owned by the component.
class BloodNum final : public engine::Container {
public:
    /// Kinds of number: what the type argument of Init means.
    static constexpr int Plain = 0;
    static constexpr int Critical = 1;
    static constexpr int Heal = 2;
    /// Bitmap fonts of the three kinds and their scales (a critical hit twice a plain one).
    static constexpr const char* PlainFont = "ui://7dayfqbll24d1r";
    static constexpr const char* CriticalFont = "ui://7dayfqbll24d1q";
    static constexpr const char* HealFont = "ui://7dayfqbll24d29";
    static constexpr float PlainScale = 1.5f;
    static constexpr float CriticalScale = 2;
    static constexpr float HealScale = 1.8f;
    /// Units the number's anchor sits above the point it is shown at.
    static constexpr float Rise = 20;

    void ConstructFromPackage() override;

    void Init(float value, int type, float pos_x, float pos_y);
    void CountPos(float x, float y);
    /// Plays the chosen transition; `done` runs when it ends (at once when there is none).
    void Show(std::function<void()> done);

    engine::Transition* SelectedTransition() const { return _selectTrans; }
    engine::Label* ValueText() const { return _bloodNum.Get(); }

private:
    engine::Handle<engine::Label> _bloodNum;
    // Owned by this component, which outlives every use of them.
    engine::Transition* _critTrans = nullptr;
    engine::Transition* _vampireTrans = nullptr;
    std::array<engine::Transition*, 3> _randTrans{};
    engine::Transition* _selectTrans = nullptr;
};

/// An icon that pops above a role's bar: so far only the dodge mark.
///
/// Made from "Com_HeadTip" of the "Battle" package and lent by the UI pool for one play of its first
/// transition.
class HeadTip final : public engine::Container {
public:
    static constexpr int Dodge = 0;
    static constexpr const char* DodgeIcon = "ui://7dayfqblltq24g";
    /// The dodge mark leans by a whole number of degrees drawn from [-30, 30).
    static constexpr int MinLean = -30;
    static constexpr int MaxLean = 30;

    void ConstructFromPackage() override;

    void Init(int type, float pos_x, float pos_y);
    void CountPos(float x, float y);
    void Show(std::function<void()> done);

    engine::Loader* Icon() const { return _imageLoader.Get(); }

private:
    engine::Handle<engine::Loader> _imageLoader;
    engine::Transition* _showTrans = nullptr;  // owned by this component
};

}  // namespace game
