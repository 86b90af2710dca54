#pragma once

#include <string>

#include "game/ui/BaseUi.h"

namespace game {

/// A yes-or-no question: a body text, a close button that runs the failure action and a confirm button
/// that runs the success action.
///
/// Each action runs at most once per handing over. Confirm leaves the dialog up: its callers switch scenes,
/// which closes every window. Made once and reused; opened with [body text].
class UIConfirmBackController final : public BaseUi {
public:
    /// Opens the dialog (or keeps it up) with this body and these actions; null when it cannot be made.
    static UIConfirmBackController* ShowTipWIndow(const std::string& body, UiAction success,
                                                  UiAction failure);

    void SetData(const std::string& body);
    void SetAction(UiAction success, UiAction failure);

    void SetValues(const UiValues& values) override;
    void GetAllComponent() override;
    void AddEvent() override;
    void DelEvent() override;

    void OnClickBtn_Close();
    void OnClickBtn_Confirm();

    engine::Handle<engine::Button> Btn_Close;
    engine::Handle<engine::Button> Btn_Confirm;
    engine::Handle<engine::Label> Text_body;
    UiAction SuccessAction;
    UiAction FailureAction;

private:
    std::string _body;
};

}  // namespace game
