#pragma once

#include "platform/scene/Transform.h"

namespace vokri::engine {

/// Fades its subtree and switches its input, all at once. Nested groups combine; a disabled one counts for nothing.
class CanvasGroup : public Component {
public:
    /// What the groups at and above an object add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    static void Describe(Type<CanvasGroup>& type);
    static Effect EffectAt(const Ref<Transform>& place);

    /// The effect below this group, given the one above it.
    Effect Apply(const Effect& above) const;

    float Alpha() const { return m_alpha; }
    /// Limited to 0..1. Rebuilds no mesh.
    void SetAlpha(float alpha);
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { Change(m_interactable, interactable); }
    /// Without it, pointers pass through the subtree.
    void SetBlocksRaycasts(bool blocks) { Change(m_blocksRaycasts, blocks); }
    void SetIgnoreParentGroups(bool ignore) { Change(m_ignoreParentGroups, ignore); }

protected:
    void OnEnable() override { Announce(); }
    void OnDisable() override { Announce(); }

private:
    void Change(bool& flag, bool value);
    void Announce();

    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace vokri::engine
