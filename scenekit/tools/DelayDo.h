#pragma once

#include "platform/scene/Component.h"

namespace vokri::GameBase::GameTools {

/// One pending request of `DelayDo`.
struct DelayDoIterm {
    std::string strFuncName;
    bool bValue = true;
    float fDelayTime = 0;  ///< The scaled seconds that are left.
    Ref<engine::SceneObject> gameObject;
};

/// Switches objects on or off after a delay in scaled time. All requests share one list, which the component on a
/// keeper object counts down. What an action requests is first counted in the next frame. Main thread only.
class DelayDo : public engine::Component {
public:
    /// Creates the keeper, "goDelayDo", unless it exists. It survives scene loads.
    static void CheckInit();

    /// Replaces a pending request for the same object.
    static void DelayDoSetActive(const Ref<engine::SceneObject>& go, float fDelayTime, bool bActive);
    /// Drops the object's requests for that action ("SetActive"), or all of them when the name is empty.
    static void CancleDelayDo(const Ref<engine::SceneObject>& go, std::string_view strFuncName = {});
    static void CancleAllDelayDo();

protected:
    void OnFrame() override;
};

}  // namespace vokri::GameBase::GameTools
