#pragma once

#include <algorithm>

#include "platform/content/Sprite.h"
#include "platform/ui/graphics/Graphic.h"
#include "tests/support/UiTest.h"

namespace vokri::test {

/// The fixture of tests that look at the meshes of graphics. The assets "texture" (64 x 32) and "sprite" (the box from
/// (0.25, 0.5) to (0.75, 1) of it, 32 x 16) are at hand.
class MeshTest : public UiTest {
protected:
    /// What a vertex should be, as far as position and first texture coordinate go.
    struct Expected {
        int index;
        Vector2 position, uv;
    };

    MeshTest() {
        assets["texture"] = texture;
        AddSprite("sprite", {.rect = {16, 16, 32, 16}});
    }

    Ref<engine::Sprite> AddSprite(const std::string& path, const engine::Sprite::Shape& shape) {
        const auto sprite = engine::CreateAsset<engine::Sprite>(texture, shape);
        assets[path] = sprite;
        return sprite;
    }

    /// A rectangle on the canvas with these components, given as JSON. Gives the `T` among them.
    template <class T = engine::Graphic>
    Ref<T> Place(Vector2 size, const std::string& components, Vector2 pivot = {0.5f, 0.5f}) {
        const auto pair = [](Vector2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; };
        return Show(R"({"name": "Widget", "components": [{"RectTransform": {"sizeDelta": )" + pair(size) +
                    R"(, "pivot": )" + pair(pivot) + "}}, " + components + "]}")
            ->template GetComponent<T>();
    }

    /// The mesh of the graphic on that object, once what is marked dirty has been rebuilt.
    static const engine::MeshBuilder& Built(const Ref<engine::SceneMember>& member) {
        engine::Rebuilds::Flush();
        return member->GetComponent<engine::Graphic>()->BuiltMesh();
    }

    static void ExpectVertices(const engine::MeshBuilder& mesh, int count, std::initializer_list<Expected> vertices) {
        ASSERT_EQ(mesh.VertexCount(), count);
        for (const auto& [index, position, uv] : vertices) {
            EXPECT_THAT(Vector2(mesh.Vertex(index).position), Near(position)) << "position " << index;
            EXPECT_THAT(mesh.Vertex(index).uv0, Near(uv, 1e-4f)) << "UV " << index;
        }
    }

    static bool IsAllFinite(const engine::MeshBuilder& mesh) {
        return std::ranges::all_of(mesh.Vertices(), [](const engine::UiVertex& vertex) {
            return engine::IsFinite(vertex.position) && engine::IsFinite(vertex.uv0);
        });
    }

    const Ref<engine::Texture2D> texture = engine::CreateAsset<engine::Texture2D>(64, 32);
};

}  // namespace vokri::test
