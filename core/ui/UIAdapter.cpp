/*
 * Ties a screen adapter's life to the layout rebuild queue: enabling registers it and asks for a
 * rebuild, and the rebuild's layout stage calls Adapt.
 */
#include "core/ui/UIAdapter.h"

#include "core/ui/UIAdapterManager.h"

namespace vokri {

using namespace engine;

const AdapterInfo AdapterInfo::Empty;

void AdapterInfo::Describe(Type<AdapterInfo>& type) {
    type.Field("minAspectRatio", &AdapterInfo::minAspectRatio)
        .Field("maxAspectRatio", &AdapterInfo::maxAspectRatio)
        .Field("rectTransform", &AdapterInfo::rectTransform);
}

bool UIAdapter::IsAdapted() const {
    // Exists() has to come before Instance(), so that a mere question does not bring the service
    // to life.
    return registered() && IsActive() && UIAdapterManager::Exists() && UIAdapterManager::Instance()->prepared();
}

void UIAdapter::SetDirty() {
    if (IsAdapted()) Rebuilds::QueueLayout(this);
}

void UIAdapter::Rebuild(RebuildStage executing) {
    // The state is checked again because it may have changed since the rebuild was queued.
    if (executing == RebuildStage::Layout && IsAdapted()) Adapt();
}

void UIAdapter::OnEnable() {
    // Registering comes first, as SetDirty ignores an adapter that is not registered.
    Register();
    SetDirty();
}

void UIAdapter::OnDisable() {
    Unregister();
    // Drops a rebuild that is still queued from before the adapter was disabled.
    Rebuilds::Remove(this);
}

}  // namespace vokri
