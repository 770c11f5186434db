#pragma once

#include "platform/ui/canvas/RectTransform.h"

namespace vokri::engine {

/// The base of the UI layer's components: it hears what happens to its rectangle and to the canvases and groups above.
class UiComponent : public Component {
public:
    virtual bool IsActive() const { return IsActiveAndEnabled(); }

    /// Empty when the object has a plain transform.
    Ref<RectTransform> GetRectTransform() const { return GetTransform().As<RectTransform>(); }

protected:
    // Like all notices, these reach the created components of active objects, disabled ones too.

    /// The local rectangle really changed, by its size or its pivot. Its descendants are already up to date.
    virtual void OnRectResized() {}
    /// A canvas group on this object or above was switched, or changed what it allows.
    virtual void OnGroupChanged() {}
    /// A canvas on this object or above was switched, or changed its scale factor.
    virtual void OnCanvasChanged() {}

private:
    friend class Canvas;
    friend class CanvasGroup;
    friend class RectTransform;

    using Notice = void (UiComponent::*)();
    static void NotifyObject(const Transform& place, Notice notice);
    static void NotifyTree(const Transform& root, Notice notice);
};

}  // namespace vokri::engine
