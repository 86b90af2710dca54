/*
 * Fills, places and plays the numbers and icons that pop up above a role. ConstructFromPackage
 * looks up the parts and transitions once, Init then sets the look and position for one showing,
 * and Show plays the transition. For a number, Init must come before Show, because it picks the
 * transition Show plays. These components are reused, so what Init does not write stays from the
 * showing before.
 */
#include "game/ui/BloodNum.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/ui/Package.h"
#include "engine/ui/Transition.h"
#include "game/frame/RandomHelper.h"

namespace game {
namespace {

engine::Transition* NthTransition(const engine::Container& com, size_t index) {
    return index < com.TransitionCount() ? &com.TransitionAt(index) : nullptr;
}

void PlayThen(engine::Transition* transition, std::function<void()> done) {
    // A missing transition still reports its end, so a caller waiting for `done` to take the
    // component back is not left waiting.
    if (transition == nullptr) {
        if (done) done();
        return;
    }
    transition->Play(1, 0, std::move(done));
}

}  // namespace

void BloodNum::ConstructFromPackage() {
    Container::ConstructFromPackage();
    engine::Widget* value = FindDeep("Text_Value");
    _bloodNum = engine::Handle<engine::Label>(value != nullptr ? value->As<engine::Label>() : nullptr);
    // Transitions are found by their position in the package component: 0 to 2 for plain numbers,
    // 3 for healing, 4 for critical hits. Reordering them there changes which one plays.
    for (size_t i = 0; i < _randTrans.size(); ++i)
        _randTrans[i] = NthTransition(*this, i);
    _vampireTrans = NthTransition(*this, 3);
    _critTrans = NthTransition(*this, 4);
}

void BloodNum::Init(float value, int type, float pos_x, float pos_y) {
    engine::Label* text = _bloodNum.Get();
    const std::string whole = std::to_string(std::lrint(value));  // halves go to the even neighbour
    switch (type) {
        case Plain:
            SetScale(PlainScale, PlainScale);
            if (text != nullptr) {
                text->SetFont(engine::UiPackage::NormalizeUrl(PlainFont));
                text->SetText(whole);
            }
            // The upper bound is exclusive, so the draw is 0, 1 or 2 and stays inside the array.
            _selectTrans = _randTrans[static_cast<size_t>(RandomHelper::RandomNumber(0, 3))];
            break;
        case Critical:
            SetScale(CriticalScale, CriticalScale);
            if (text != nullptr) {
                text->SetFont(engine::UiPackage::NormalizeUrl(CriticalFont));
                text->SetText(whole);
            }
            _selectTrans = _critTrans;
            break;
        case Heal:
            SetScale(HealScale, HealScale);
            if (text != nullptr) {
                text->SetFont(engine::UiPackage::NormalizeUrl(HealFont));
                text->SetText("+" + whole);
            }
            _selectTrans = _vampireTrans;
            break;
        default:
            break;
    }
    // Comes after the switch because centring uses the scale set there. An unknown type gets here
    // with its old text, scale and transition and is just moved.
    CountPos(pos_x, pos_y);
}

void BloodNum::CountPos(float x, float y) {
    // Centres the scaled width on x: 100 wide at scale 1.5 and x 400 gives a left edge of 325.
    SetPosition(x - Width() * Scale().x / 2, y - Rise);
}

void BloodNum::Show(std::function<void()> done) {
    PlayThen(_selectTrans, std::move(done));
}

void HeadTip::ConstructFromPackage() {
    Container::ConstructFromPackage();
    engine::Widget* loader = FindDeep("Loader_Tip");
    _imageLoader = engine::Handle<engine::Loader>(loader != nullptr ? loader->As<engine::Loader>() : nullptr);
    _showTrans = NthTransition(*this, 0);
}

void HeadTip::Init(int type, float pos_x, float pos_y) {
    // Another type keeps the icon and lean of the last showing, but is still placed.
    if (type == Dodge) {
        if (engine::Loader* loader = _imageLoader.Get()) {
            loader->SetRotation(static_cast<float>(RandomHelper::RandomNumber(MinLean, MaxLean)));
            loader->SetUrl(engine::UiPackage::NormalizeUrl(DodgeIcon));
        }
    }
    CountPos(pos_x, pos_y);
}

void HeadTip::CountPos(float x, float y) {
    SetPosition(x - Width() * Scale().x / 2, y - BloodNum::Rise);
}

void HeadTip::Show(std::function<void()> done) {
    PlayThen(_showTrans, std::move(done));
}

}  // namespace game
