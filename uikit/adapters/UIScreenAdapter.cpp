/*
 * Adds the adapter to the service's list when it registers, and takes it off when it unregisters.
 */
#include "uikit/adapters/UIScreenAdapter.h"

#include "core/ui/UIAdapterManager.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIScreenAdapter::Describe(Type<UIScreenAdapter>& type) {
    type.Base<UIAdapter>().Requires<RectTransform>();
}

void UIScreenAdapter::Register() {
    UIAdapter::Register();
    if (const Ref<UIAdapterManager> service = UIAdapterManager::Instance()) service->AddAdapter(this);
}

void UIScreenAdapter::Unregister() {
    UIAdapter::Unregister();
    // Instance() would create a service that is already gone, only to remove an entry that it
    // never had.
    if (UIAdapterManager::Exists()) UIAdapterManager::Instance()->RemoveAdapter(this);
}

}  // namespace vokri::DudoDod::UIWidgetKit
