#pragma once

#include "platform/scene/Component.h"

namespace vokri {

namespace engine {
class Button;
class Dropdown;
class InputField;
class Toggle;
}  // namespace engine

/// The panel of test builds on which a tester chooses the resource, lobby and game servers. It writes the overrides
/// that `GMUtility` reads.
class UIPEnvConfig : public engine::Component {
public:
    /// Until the first `Show`: the panel opens once in a process.
    static bool IsFirstEnvConfig;

    static void Describe(engine::Type<UIPEnvConfig>& type);

    /// Empty when no panel was opened. Otherwise `onResult` is called when it closes, confirmed or not.
    static Ref<UIPEnvConfig> Show(const Ref<engine::Transform>& parent, bool useNetRes, Delegate<void()> onResult);
    void SetOnResult(Delegate<void()> onResult) { m_onResult = std::move(onResult); }

    /// Stores nothing.
    void OnClickBtnClose();
    /// Clears the widgets only.
    void OnClickBtnReset();
    void OnClickBtnConfirm();
    void OnValueChangedTogOnce(bool isOn);

    // Each highlights the chosen entry of its open list.
    void OnClickDpdResServer(const Ref<engine::SceneObject>&) { RefreshList(m_dpdResServer); }
    void OnClickDpdWebServer(const Ref<engine::SceneObject>&) { RefreshList(m_dpdWebServer); }
    void OnClickDpdGameServer(const Ref<engine::SceneObject>&) { RefreshList(m_dpdGameServer); }
    void OnValueChangedDpdResServer(int) { RefreshList(m_dpdResServer); }
    void OnValueChangedDpdWebServer(int) { RefreshList(m_dpdWebServer); }
    void OnValueChangedDpdGameServer(int) { RefreshList(m_dpdGameServer); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    struct ServerRow;

    std::array<ServerRow, 3> Rows() const;
    void RefreshList(const Ref<engine::Dropdown>& dropdown) const;

    Ref<engine::Dropdown> m_dpdResServer, m_dpdWebServer, m_dpdGameServer;
    Ref<engine::InputField> m_inpResServerIp, m_inpWebServerIp, m_inpGameServerIp;
    Ref<engine::InputField> m_inpResServerPort, m_inpWebServerPort, m_inpGameServerPort;
    Ref<engine::Button> m_btnClose, m_btnReset, m_btnConfirm;
    Ref<engine::Toggle> m_togOnce;  ///< On: do not show the panel at later starts.

    Color m_clrLabelNormal{0x54 / 255.0f, 0xd3 / 255.0f, 0x9f / 255.0f, 1};
    Color m_clrLabelSelected{0xf4 / 255.0f, 0xf5 / 255.0f, 0xe5 / 255.0f, 1};
    bool m_bUseNetRes = false;  ///< Only stored.
    Delegate<void()> m_onResult;
};

}  // namespace vokri
