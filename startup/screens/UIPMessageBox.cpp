/*
 * Looks up the box's parts once, on creation, and reuses them for each message. ShowMsgBox
 * replaces the text, both callbacks and the button layout together, and a click ends in Answer.
 */
#include "startup/screens/UIPMessageBox.h"

#include "platform/scene/BindWeak.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"
#include "startup/screens/ScreenParts.h"

namespace vokri {

using namespace engine;

void UIPMessageBox::OnCreate() {
    m_goBase = FindPart("Base", this);
    m_txtContent = FindPart<Text>("Content/txt_content", m_goBase);
    m_btnConfirm = FindPart<Button>("Options/btn_confirm", m_goBase);
    m_btnCancel = FindPart<Button>("Options/btn_cancel", m_goBase);
    OnClickOf(m_btnConfirm, BindWeak(this, &UIPMessageBox::OnClickConfirm));
    OnClickOf(m_btnCancel, BindWeak(this, &UIPMessageBox::OnClickCancel));
}

void UIPMessageBox::ShowMsgBox(const std::string& strInfo, OnBtnDelegate funcOnBtnOK, OnBtnDelegate funcOnBtnCancel) {
    Object()->SetActive(true);
    m_funcOnBtnOK = std::move(funcOnBtnOK);
    m_funcOnBtnCancel = std::move(funcOnBtnCancel);
    SetLabel(m_txtContent, strInfo);

    // Tests the member, since the parameter has been moved from by now.
    const bool canCancel = static_cast<bool>(m_funcOnBtnCancel);
    MoveToX(m_btnConfirm, canCancel ? -120 : 0);
    SetShown(m_btnCancel, canCancel);
}

void UIPMessageBox::Answer(const OnBtnDelegate& callback) {
    callback();
    // The callback may destroy the box, so its object is touched only after this check.
    if (!IsDestroyed()) Object()->SetActive(false);
}

}  // namespace vokri
