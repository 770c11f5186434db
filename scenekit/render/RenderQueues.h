#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Material;
class Renderer;
}  // namespace vokri::engine

namespace vokri::GameBase::GameTools {

/// Sets the render queue of a material, for all its users, at creation and whenever the value is changed.
class RenderQueueChange : public engine::Component {
public:
    static void Describe(engine::Type<RenderQueueChange>& type);

    int queueValue() const { return m_iQueueValue; }
    void setQueueValue(int value);

    Ref<engine::Material> material;

protected:
    void OnCreate() override { Apply(); }

private:
    void Apply() const;

    int m_iQueueValue = 3000;
};

/// Holds the shared material of its object's renderer, and so all users of that material, in one render queue.
class ControlParticle : public engine::Component {
public:
    static void Describe(engine::Type<ControlParticle>& type);

    int renderQueue = 30000;
    /// Whether the component switches itself off after setting the queue.
    bool runOnlyOnce = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override { Apply(); }

private:
    void Apply();

    Ref<engine::Renderer> m_renderer;
};

}  // namespace vokri::GameBase::GameTools
