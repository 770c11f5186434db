#pragma once

#include "scenekit/vfx/VKBehaviour.h"

namespace vokri::DudoDod::VFXKit {

/// Scales the objects of an effect's particle systems relative to the sizes it recorded, each time it is enabled.
class VFXParticleScaler : public VKBehaviour {
public:
    struct ScaleData {
        Ref<engine::Transform> transform;
        Vector3 v3BeginScale{1, 1, 1};
    };

    static void Describe(engine::Type<VFXParticleScaler>& type);

    Vector3 scale() const { return m_v3Scale; }
    /// Does not apply it.
    void setScale(Vector3 scale) { m_v3Scale = scale; }

    /// Records the present size of every drawn particle system in the subtree, active or not.
    void Load();
    /// Applies the recorded sizes times `scale`.
    void Adapt();
    /// Applies and records `scale` as the size itself.
    void Set();

protected:
    void OnCreate() override { Load(); }
    void OnEnable() override;

private:
    void RecordNewSystems();

    Vector3 m_v3Scale{1, 1, 1};
    std::vector<ScaleData> m_listScaleDatas;
};

}  // namespace vokri::DudoDod::VFXKit
