/*
 * Opens one reusable dialog and gives each button its caller's action. The body text is kept in
 * _body, so it can arrive before the label is bound; GetAllComponent then writes it.
 */
#include "game/ui/UIConfirmBackController.h"

#include <utility>

#include "game/ui/UIServices.h"

namespace game {

UIConfirmBackController* UIConfirmBackController::ShowTipWIndow(const std::string& body, UiAction success,
                                                                UiAction failure) {
    BaseUi* opened =
        UIServices::Instance().OpenWindow(UiEnum::Panel_ConfirmBack, UiLayer::Middle, UiPackageEnum::Battle,
                                          true, WindowAnimationType::Scale, UiValues{body});
    auto* dialog = opened != nullptr ? dynamic_cast<UIConfirmBackController*>(opened) : nullptr;
    if (dialog == nullptr) return nullptr;
    // SetValues only stores the body, so a dialog whose label is already bound needs this call to
    // show the new text.
    dialog->SetData(body);
    // Replaces both actions, even those of a question still open; the old ones are dropped without
    // running.
    dialog->SetAction(std::move(success), std::move(failure));
    return dialog;
}

void UIConfirmBackController::SetData(const std::string& body) {
    _body = body;
    if (Text_body) Text_body->SetText(body);
}

void UIConfirmBackController::SetAction(UiAction success, UiAction failure) {
    SuccessAction = std::move(success);
    FailureAction = std::move(failure);
}

void UIConfirmBackController::SetValues(const UiValues& values) {
    BaseUi::SetValues(values);
    if (const auto* body = UiValueAt<std::string>(values, 0)) _body = *body;
}

void UIConfirmBackController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Btn_Close = Bind<engine::Button>("Btn_Close");
    Btn_Confirm = Bind<engine::Button>("Btn_Confirm");
    Text_body = Bind<engine::Label>("Text_body");
    if (Text_body) Text_body->SetText(_body);
}

void UIConfirmBackController::AddEvent() {
    BaseUi::AddEvent();
    ListenClick(Btn_Close, [this] { OnClickBtn_Close(); });
    ListenClick(Btn_Confirm, [this] { OnClickBtn_Confirm(); });
}

void UIConfirmBackController::DelEvent() {
    BaseUi::DelEvent();  // removes both click listeners
}

// The click sound is played by the listener ListenClick adds, before these run.
void UIConfirmBackController::OnClickBtn_Close() {
    ClosePanel();
    // The member is emptied before the call. A second click finds nothing to run, and an action
    // that opens the dialog again keeps the new actions it hands over.
    if (UiAction failure = std::exchange(FailureAction, {})) failure();
}

void UIConfirmBackController::OnClickBtn_Confirm() {
    // FailureAction stays set, so the close button can still run it afterwards.
    if (UiAction success = std::exchange(SuccessAction, {})) success();
}

}  // namespace game
