/*
 * Switches a subtree of graphics between its own looks and a grey one. `Record` stores the
 * components and their looks in parallel lists, `SetGray` overwrites the looks, and `Clear` writes
 * them back by index. `Collect` ties these together and has to run before greying has any effect,
 * since the lists start empty.
 */
#include "uikit/effects/UIGrayGroup.h"

#include "platform/render/Material.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/graphics/Text.h"
#include "uikit/effects/UIGradient.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;
namespace {

// Both skip destroyed components. They go by index, as a setter's listeners may collect anew.

template <class T, class Setter, class Look>
void GiveAll(const std::vector<Ref<T>>& components, Setter set, const Look& look) {
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]) std::invoke(set, *components[i], look);
}

template <class T, class Setter, class Look>
void GiveEach(const std::vector<Ref<T>>& components, Setter set, const std::vector<Look>& looks) {
    // The shorter list sets the end, so a component without a recorded look is left as it is.
    for (size_t i = 0; i < std::min(components.size(), looks.size()); ++i)
        if (components[i]) std::invoke(set, *components[i], looks[i]);
}

}  // namespace

// The records are described so that the clone of a grey group can be restored too.
void UIGrayGroup::Describe(Type<UIGrayGroup>& type) {
    type.Base<Component>()
        .Field("_gray", &UIGrayGroup::_gray)
        .Field("_grayColor", &UIGrayGroup::_grayColor)
        .Field("_grayEffect", &UIGrayGroup::_grayEffect)
        .Field("graphics", &UIGrayGroup::graphics)
        .Field("oldMats", &UIGrayGroup::oldMats)
        .Field("txts", &UIGrayGroup::txts)
        .Field("oldColors", &UIGrayGroup::oldColors)
        .Field("txtShadows", &UIGrayGroup::txtShadows)
        .Field("oldShadowColors", &UIGrayGroup::oldShadowColors)
        .Field("uIGradients", &UIGrayGroup::uIGradients)
        .Field("_interactable", &UIGrayGroup::_interactable)
        .Method("Collect", &UIGrayGroup::Collect)
        .Method("setInteractable", &UIGrayGroup::setInteractable);
}

void UIGrayGroup::setInteractable(bool interactable) {
    // Going grey before the first collection changes only the flag, as the lists are still empty;
    // `Collect` then applies the grey.
    if (std::exchange(_interactable, interactable) == interactable) return;
    interactable ? Clear() : SetGray();
}

void UIGrayGroup::Collect() {
    // The recorded looks go back first. Otherwise `Record` would take the grey for the original
    // look, and `Clear` could no longer undo it.
    if (!_interactable) Clear();
    Record();
    if (!_interactable) SetGray();
}

void UIGrayGroup::Record() {
    graphics.clear();
    oldMats.clear();
    txts.clear();
    oldColors.clear();
    txtShadows.clear();
    oldShadowColors.clear();
    uIGradients.clear();
    // Inactive objects are recorded too, so they are already grey if they are shown while the
    // group is.
    for (const Ref<MaskableGraphic>& graphic : GetComponentsInChildren<MaskableGraphic>(Inactive::Include)) {
        if (const Ref<Text> text = graphic.As<Text>()) {
            RecordText(text);
        } else {
            graphics.push_back(graphic);
            oldMats.push_back(graphic->GetMaterial());
        }
    }
}

void UIGrayGroup::RecordText(const Ref<Text>& text) {
    txts.push_back(text);
    oldColors.push_back(text->GetColor());
    // Shadow and colour are added together, so their indices match each other but not those of the
    // texts. If only the third text has a shadow, it is entry 0 in both shadow lists.
    if (const Ref<Shadow> shadow = text->GetComponent<Shadow>()) {
        txtShadows.push_back(shadow);
        oldShadowColors.push_back(shadow->EffectColor());
    }
    // No look is recorded for a gradient: it holds both colour pairs itself and is only switched
    // between them.
    if (const Ref<UIGradient> gradient = text->GetComponent<UIGradient>()) uIGradients.push_back(gradient);
}

void UIGrayGroup::SetGray() {
    // `Clear` makes the same test, so `_gray` has to stay set while the group is grey, or the
    // looks are not put back.
    if (!_gray) return;
    GiveAll(graphics, &Graphic::SetMaterial, _gray);
    GiveAll(txts, &Graphic::SetColor, _grayColor);
    GiveAll(txtShadows, &Shadow::SetEffectColor, _grayEffect);
    GiveAll(uIGradients, &UIGradient::SetEnableStatus, false);
}

void UIGrayGroup::Clear() {
    if (!_gray) return;
    GiveEach(graphics, &Graphic::SetMaterial, oldMats);
    GiveEach(txts, &Graphic::SetColor, oldColors);
    GiveEach(txtShadows, &Shadow::SetEffectColor, oldShadowColors);
    GiveAll(uIGradients, &UIGradient::SetEnableStatus, true);
}

}  // namespace vokri::DudoDod::UIWidgetKit
