#include "startup/screens/ScreenParts.h"

#include "core/content/AssetUtilU5.h"
#include "core/util/CTools.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace vokri {

using namespace engine;

Ref<SceneObject> InstantiateScreen(std::string_view name, const Ref<Transform>& parent) {
    const auto original =
        AssetUtilU5::LoadObjectTemplate("MainGame/UIPrefabs/" + std::string(name), true).As<SceneObject>();
    return original ? Instantiate(original, parent) : nullptr;
}

Ref<SceneObject> FindPart(std::string_view name, const Ref<SceneMember>& parent) {
    return parent ? CTools::FindSceneObject(name, parent->Object()) : nullptr;
}

void SetShown(const Ref<SceneMember>& part, bool shown) {
    if (part) part->Object()->SetActive(shown);
}

void SetLabel(const Ref<SceneMember>& part, const std::string& text) {
    if (const Ref<Text> label = part ? part->GetComponent<Text>() : nullptr) label->SetText(text);
}

void MoveToX(const Ref<SceneMember>& part, float x) {
    if (part) part->GetTransform()->SetLocalPosition({x, part->GetTransform()->LocalPosition().y, 0});
}

void OnClickOf(const Ref<SceneMember>& part, std::function<void()> listener) {
    if (const Ref<Button> button = part ? part->GetComponent<Button>() : nullptr)
        button->onClick.Add(std::move(listener));
}

}  // namespace vokri
