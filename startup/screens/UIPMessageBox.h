#pragma once

#include "platform/scene/Component.h"

namespace vokri {

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The message box of the start screens, with one button or two. Either calls its callback and then hides the box.
class UIPMessageBox : public engine::Component {
public:
    using OnBtnDelegate = Delegate<void()>;

    /// The cancel button is shown only when it has a callback.
    void ShowMsgBox(const std::string& strInfo, OnBtnDelegate funcOnBtnOK = nullptr,
                    OnBtnDelegate funcOnBtnCancel = nullptr);

    void OnClickConfirm() { Answer(m_funcOnBtnOK); }
    void OnClickCancel() { Answer(m_funcOnBtnCancel); }

protected:
    void OnCreate() override;

private:
    void Answer(const OnBtnDelegate& callback);

    Ref<engine::SceneObject> m_goBase;
    Ref<engine::Text> m_txtContent;
    Ref<engine::Button> m_btnConfirm;
    Ref<engine::Button> m_btnCancel;
    OnBtnDelegate m_funcOnBtnOK;
    OnBtnDelegate m_funcOnBtnCancel;
};

}  // namespace vokri
