#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"

namespace vokri::engine {
class MaskableGraphic;
class Material;
class Shadow;
class Text;
}  // namespace vokri::engine

namespace vokri::DudoDod::UIWidgetKit {

class UIGradient;

/// Greys out the graphics at and below its object, and restores them. Texts get a grey colour, with their shadows and
/// gradients; all other graphics get a grey material.
class UIGrayGroup : public engine::Component {
public:
    static void Describe(engine::Type<UIGrayGroup>& type);

    /// False while grey.
    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable);

    /// Records the graphics and their looks, which is what restoring goes back to. The first frame does this; call it
    /// again after changing the subtree. A grey group stays grey.
    void Collect();

    /// Without it nothing is greyed or restored.
    Ref<engine::Material> _gray;
    Color _grayColor{0.5f, 0.5f, 0.5f, 1};
    Color _grayEffect{0.5f, 0.5f, 0.5f, 0.5f};

protected:
    void OnFirstFrame() override { Collect(); }

    void SetGray();
    void Clear();

private:
    void Record();
    void RecordText(const Ref<engine::Text>& text);

    // Each list of components goes with the list of their looks below it.
    std::vector<Ref<engine::MaskableGraphic>> graphics;
    std::vector<Ref<engine::Material>> oldMats;
    std::vector<Ref<engine::Text>> txts;
    std::vector<Color> oldColors;
    std::vector<Ref<engine::Shadow>> txtShadows;
    std::vector<Color> oldShadowColors;
    std::vector<Ref<UIGradient>> uIGradients;
    bool _interactable = true;
};

}  // namespace vokri::DudoDod::UIWidgetKit
