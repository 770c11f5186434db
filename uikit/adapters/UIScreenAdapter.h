#pragma once

#include "core/ui/UIAdapter.h"

namespace vokri::DudoDod::UIWidgetKit {

/// The base of the adapters that hear of the screen from the service itself, rather than through a parent adapter.
class UIScreenAdapter : public UIAdapter {
public:
    static void Describe(engine::Type<UIScreenAdapter>& type);

    /// Creates the service if there is none yet.
    void Register() override;
    void Unregister() override;

protected:
    UIScreenAdapter() = default;
};

}  // namespace vokri::DudoDod::UIWidgetKit
