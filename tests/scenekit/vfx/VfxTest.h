#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "scenekit/Types.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {

/// A world that knows the scene kit, with a main camera at the origin that looks along +z, and the asset "mat".
class VfxTest : public WorldTest {
protected:
    VfxTest() {
        RegisterSceneKitTypes();
        mainCamera->Object()->SetTag("MainCamera");
        const auto shader = engine::CreateAsset<engine::Shader>("Test");
        shader->properties.SetFloat("_Alpha", 1);
        shader->properties.SetTexture("_ShadowTex", nullptr);
        material->SetShader(shader);
        material->SetName("Mat");
        assets["mat"] = material;
    }

    /// An object with the components of a JSON list, and its `T`.
    template <class T>
    Ref<T> With(const std::string& components, const std::string& children = "") {
        return Spawn(R"({"name": "Object", "components": [)" + components + R"(], "children": [)" + children + "]}")
            ->GetComponentInChildren<T>();
    }

    Ref<engine::Camera> mainCamera = Make<engine::Camera>("Main");
    Ref<engine::Material> material = engine::CreateAsset<engine::Material>();
};

}  // namespace vokri::test
