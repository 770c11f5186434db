#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "platform/ui/canvas/Rebuilds.h"
#include "platform/ui/layout/Layout.h"

namespace vokri {

/// Something that signs up with a service or with a parent.
class IRegister {
public:
    virtual bool registered() const = 0;
    virtual void Register() = 0;
    virtual void Unregister() = 0;

protected:
    ~IRegister() = default;
};

/// A component that fits its rectangle to the screen.
class IAdapt : public engine::Rebuildable {
public:
    virtual Ref<engine::RectTransform> rectTransform() const = 0;
    /// Whether it is in a state to adapt, not whether it has done so.
    virtual bool IsAdapted() const = 0;
    virtual void Adapt() = 0;
    /// Asks for `Adapt` at the next layout rebuild.
    virtual void SetDirty() = 0;

protected:
    ~IAdapt() = default;
};

/// A band of screen aspect ratios, and the rectangle to copy within it.
struct AdapterInfo {
    static const AdapterInfo Empty;

    static void Describe(engine::Type<AdapterInfo>& type);

    float minAspectRatio = 0;
    float maxAspectRatio = 0;
    Ref<engine::RectTransform> rectTransform;

    bool operator==(const AdapterInfo&) const = default;
};

/// The base of the screen adapters. It is registered while it is enabled, and layout groups leave its rectangle alone.
class UIAdapter : public DudoDod::UIWidgetKit::UKBehaviour,
                  public IRegister,
                  public IAdapt,
                  public engine::LayoutIgnorer {
public:
    bool registered() const override { return m_bRegistered; }
    // Subclasses extend these two to join and leave the service or their parent adapter.
    void Register() override { m_bRegistered = true; }
    void Unregister() override { m_bRegistered = false; }

    Ref<engine::RectTransform> rectTransform() const override { return cacheRectTransform(); }
    /// Registered and active, with a prepared service. Never creates the service.
    bool IsAdapted() const override;
    void Adapt() override {}
    void SetDirty() override;
    void Rebuild(engine::RebuildStage executing) override;

    virtual bool ignoreLayout() const { return true; }
    bool IgnoresLayout() const final { return ignoreLayout(); }

protected:
    UIAdapter() = default;

    void OnEnable() override;
    void OnDisable() override;

    bool m_bRegistered = false;
};

}  // namespace vokri
