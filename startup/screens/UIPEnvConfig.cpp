/*
 * Lets a tester choose servers and keeps the choice in Preferences. Rows describes each kind of
 * server once, with its widgets, entries, keys and handlers, and the other methods loop over it
 * instead of repeating themselves for each kind. OnCreate connects the widgets, OnFirstFrame fills
 * them from the stored values, and only OnClickBtnConfirm writes them back. Filling and resetting
 * use the silent setters, so they do not set off the change handlers. Both Close and Confirm end
 * in the same result callback, which therefore cannot tell them apart.
 */
#include "startup/screens/UIPEnvConfig.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/config/GMUtility.h"
#include "core/ui/UIEventTriggerListener.h"
#include "platform/device/Preferences.h"
#include "platform/scene/BindWeak.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/graphics/Graphic.h"
#include "startup/screens/ScreenParts.h"

namespace vokri {

using namespace engine;
using namespace GMKeys;

namespace {

/// The place of "None" in every list.
constexpr int kNone = 0;

/// A cleared value overwrites an old one, but creates no key.
void StoreOverride(const char* key, const std::string& value) {
    if (!value.empty() || Preferences::Has(key)) Preferences::SetString(key, value);
}

// Changes the alpha alone, so the graphic keeps its colour and its place in the layout. A missing
// graphic is accepted, which lets callers pass the result of FindPart directly.
void SetOpaque(const Ref<Graphic>& graphic, bool opaque) {
    if (!graphic) return;
    Color color = graphic->GetColor();
    color.a = opaque ? 1 : 0;
    graphic->SetColor(color);
}

}  // namespace

/// The widgets, entries, keys and handlers of one kind of server.
struct UIPEnvConfig::ServerRow {
    Ref<Dropdown> list;
    Ref<InputField> ip, port;
    // The position of an entry is the drop-down's value, so the order here must match the options
    // given to the list.
    std::vector<std::string> entries;
    // nameKey stores the entry's text, not its position. Entries after "None" can therefore be
    // reordered without changing what a stored choice means.
    const char *nameKey, *ipKey, *portKey;
    void (UIPEnvConfig::*onClick)(const Ref<SceneObject>&);
    void (UIPEnvConfig::*onValueChanged)(int);
};

// Builds new rows on each call from the current widget fields. A change to a returned row's
// entries is lost, but its widgets are the real ones. "None" must stay first in each list to match
// kNone.
std::array<UIPEnvConfig::ServerRow, 3> UIPEnvConfig::Rows() const {
    // clang-format off
    return {{
        {m_dpdResServer, m_inpResServerIp, m_inpResServerPort, {"None", "A", "B", "C", "D", "E", "Custom"},
         kz_gm_res_server, kz_gm_res_server_ip, kz_gm_res_server_port,
         &UIPEnvConfig::OnClickDpdResServer, &UIPEnvConfig::OnValueChangedDpdResServer},
        {m_dpdWebServer, m_inpWebServerIp, m_inpWebServerPort, {"None", "Custom"},
         kz_gm_web_server, kz_gm_web_server_ip, kz_gm_web_server_port,
         &UIPEnvConfig::OnClickDpdWebServer, &UIPEnvConfig::OnValueChangedDpdWebServer},
        {m_dpdGameServer, m_inpGameServerIp, m_inpGameServerPort, {"None", "Local", "Custom"},
         kz_gm_game_server, kz_gm_game_server_ip, kz_gm_game_server_port,
         &UIPEnvConfig::OnClickDpdGameServer, &UIPEnvConfig::OnValueChangedDpdGameServer},
    }};
    // clang-format on
}

bool UIPEnvConfig::IsFirstEnvConfig = true;

// OnCreate uses these widgets without looking them up or checking them, so they must have been
// filled in through these named fields before it runs.
void UIPEnvConfig::Describe(Type<UIPEnvConfig>& type) {
    type.Base<Component>()
        .Field("m_dpdResServer", &UIPEnvConfig::m_dpdResServer)
        .Field("m_inpResServerIp", &UIPEnvConfig::m_inpResServerIp)
        .Field("m_inpResServerPort", &UIPEnvConfig::m_inpResServerPort)
        .Field("m_dpdWebServer", &UIPEnvConfig::m_dpdWebServer)
        .Field("m_inpWebServerIp", &UIPEnvConfig::m_inpWebServerIp)
        .Field("m_inpWebServerPort", &UIPEnvConfig::m_inpWebServerPort)
        .Field("m_dpdGameServer", &UIPEnvConfig::m_dpdGameServer)
        .Field("m_inpGameServerIp", &UIPEnvConfig::m_inpGameServerIp)
        .Field("m_inpGameServerPort", &UIPEnvConfig::m_inpGameServerPort)
        .Field("m_btnClose", &UIPEnvConfig::m_btnClose)
        .Field("m_btnReset", &UIPEnvConfig::m_btnReset)
        .Field("m_btnConfirm", &UIPEnvConfig::m_btnConfirm)
        .Field("m_togOnce", &UIPEnvConfig::m_togOnce);
}

Ref<UIPEnvConfig> UIPEnvConfig::Show(const Ref<Transform>& parent, bool useNetRes, Delegate<void()> onResult) {
    // The flag is cleared before the panel is opened, so even a failed opening uses up the one
    // chance. Whenever the result is empty, onResult is not called and the caller has to go on by
    // itself.
    if (!std::exchange(IsFirstEnvConfig, false)) return nullptr;
    const auto panel = OpenScreen<UIPEnvConfig>("UIPEnvConfig", parent);
    if (!panel) return nullptr;
    // This and the callback are set only after OpenScreen returns, so code that runs during the
    // opening must not count on them.
    panel->m_bUseNetRes = useNetRes;
    panel->SetOnResult(std::move(onResult));
    return panel;
}

void UIPEnvConfig::OnCreate() {
    for (const ServerRow& row : Rows()) {
        row.list->SetOptions(row.entries);
        row.list->onValueChanged.Add(BindWeak(this, row.onValueChanged));
        // The listener comes after the drop-down on their object, so the list is open when it hears the click.
        DudoDod::UIWidgetKit::UIEventTriggerListener::Get(row.list->Object())->onClick = BindWeak(this, row.onClick);
    }
    OnClickOf(m_btnClose, BindWeak(this, &UIPEnvConfig::OnClickBtnClose));
    OnClickOf(m_btnReset, BindWeak(this, &UIPEnvConfig::OnClickBtnReset));
    OnClickOf(m_btnConfirm, BindWeak(this, &UIPEnvConfig::OnClickBtnConfirm));
    m_togOnce->onValueChanged.Add(BindWeak(this, &UIPEnvConfig::OnValueChangedTogOnce));
}

void UIPEnvConfig::OnFirstFrame() {
    for (const ServerRow& row : Rows()) {
        // A stored "C" for the resource server gives position 3. An absent, empty or unknown name
        // is not found and falls back to "None".
        const auto stored = std::ranges::find(row.entries, Preferences::GetString(row.nameKey));
        row.list->SetValueSilently(stored == row.entries.end() ? kNone
                                                               : static_cast<int>(stored - row.entries.begin()));
        row.ip->SetTextSilently(Preferences::GetString(row.ipKey));
        row.port->SetTextSilently(Preferences::GetString(row.portKey));
    }
    // The toggle means "do not show again", hence the negation.
    m_togOnce->SetOnSilently(!GMUtility::IsShowEnvConfig());
    // The silent setter does not call the listener, so the checkmark has to be brought into line
    // by hand.
    OnValueChangedTogOnce(m_togOnce->IsOn());
}

void UIPEnvConfig::OnValueChangedTogOnce(bool isOn) {
    SetOpaque(FindPart<Graphic>("CheckBox/Foreground/Checkmark", m_togOnce), isOn);
}

void UIPEnvConfig::RefreshList(const Ref<Dropdown>& dropdown) const {
    // The entries are found only while the list is open. With a closed list there is nothing to
    // colour.
    const Ref<Transform> content = dropdown->GetTransform()->Find("Dropdown List/Viewport/Content");
    if (!content) return;
    // Entries are recognised by object name, made of position and text: value 3 of the resource
    // list gives "Item 3: C". A change to that naming would leave no entry highlighted.
    const std::string chosen = fmt::format("Item {}: {}", dropdown->Value(), dropdown->Options().at(dropdown->Value()));
    for (const Ref<Transform>& item : content->Children()) {
        const bool isChosen = item->Name() == chosen;
        SetOpaque(FindPart<Graphic>("Item Background", item), isChosen);
        // Both parts take the label colour, and either may be missing from an entry.
        for (const std::string_view name : {"Item Checkmark", "Item Label"})
            if (const auto text = FindPart<Graphic>(name, item))
                text->SetColor(isChosen ? m_clrLabelSelected : m_clrLabelNormal);
    }
}

void UIPEnvConfig::OnClickBtnClose() {
    Destroy(Object());
    m_onResult();
}

// The stored overrides stay until Confirm, which then writes empty values over them. The toggle is
// left as it is.
void UIPEnvConfig::OnClickBtnReset() {
    for (const ServerRow& row : Rows()) {
        row.list->SetValueSilently(kNone);
        row.ip->SetTextSilently("");
        row.port->SetTextSilently("");
    }
}

void UIPEnvConfig::OnClickBtnConfirm() {
    for (const ServerRow& row : Rows()) {
        // "None" is stored as an empty text, which OnFirstFrame turns back into "None".
        // StoreOverride writes it only over an existing key.
        StoreOverride(row.nameKey, row.list->Value() == kNone ? "" : row.entries.at(row.list->Value()));
        StoreOverride(row.ipKey, row.ip->GetText());
        StoreOverride(row.portKey, row.port->GetText());
    }
    // On stores 0 and off stores 1. If the toggle is off and the key was never written, the key
    // stays absent.
    if (m_togOnce->IsOn() || Preferences::Has(kz_gm_env_config))
        Preferences::SetInt(kz_gm_env_config, m_togOnce->IsOn() ? 0 : 1);
    // Saved before closing, because closing runs the callback, and the start-up that follows may
    // already need the new values.
    Preferences::Save();
    OnClickBtnClose();
}

}  // namespace vokri
