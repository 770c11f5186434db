/*
 * Checks a keyed list of references, signed vector angles, Euler angles in six axis orders, and
 * the lookup of whichever layout group drives a rectangle. The reference tests share one tree with
 * two objects called "Target" and two entries with the same key, so they show which one wins. The
 * angle tests compare with turns worked out separately, and the layout tests need a frame after
 * each change before the group has placed its child.
 */
#include "platform/render/Animation.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/layout/LinearGroup.h"
#include "scenekit/Types.h"
#include "scenekit/tools/ReferenceCollector.h"
#include "scenekit/tools/TransformExtension.h"
#include "scenekit/tools/VectorExtension.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::DudoDod {
namespace {

using namespace engine;
using test::Near;

class References : public test::WorldTest {
protected:
    References() {
        RegisterSceneKitTypes();
        assets["clip"] = CreateAsset<AnimationClip>();
        collector = Spawn(R"({"name": "Root", "components": [{"ReferenceCollector": {"m_listReference": [
            {"key": "target", "gameObject": "X/Target"}, {"key": "target", "gameObject": "Target"},
            {"key": "Place", "gameObject": {"object": "X", "component": "Transform"}},
            {"key": "clip", "gameObject": {"asset": "clip"}}]}}],
            "children": [{"name": "X", "children": [{"name": "Target"}]}, {"name": "Target"}]})")
                        ->GetComponent<ReferenceCollector>();
    }

    Ref<ReferenceCollector> collector;
};

TEST_F(References, AreFoundByKeyAndType) {
    const auto deep = collector->GetTransform()->Find("X/Target");
    EXPECT_EQ(collector->GetComponent<Transform>("target"), deep);
    // The search goes down into X before it looks at the next child of the root, so the deeper
    // Target is found first.
    EXPECT_EQ(ReferenceCollector::FindChild(collector->GetTransform(), "Target"), deep);
    EXPECT_EQ(collector->Get<AnimationClip>("clip"), assets["clip"]);
    EXPECT_TRUE(collector->Get<Transform>("Place"));
    // "Place" refers to a component and not to an object, so there is nothing to look for a
    // component on. Get reads the entry itself, and for that reason throws below when the entry is
    // an object.
    EXPECT_FALSE(collector->GetComponent<Transform>("Place"));
    EXPECT_FALSE(collector->Get<Transform>("place"));
    EXPECT_THROW(collector->Get<Transform>("target"), InvalidCastError);

    DestroyImmediate(deep->Object());
    // The entry stays in the list after its object is destroyed. Asking for it then gives an empty
    // result and no cast error.
    EXPECT_TRUE(collector->HasReference("target"));
    EXPECT_FALSE(collector->HasObject("target"));
    EXPECT_FALSE(collector->Get<Transform>("target"));
}

TEST_F(References, ACloneOfASortedListPointsIntoItselfAndKeepsTheFirstDuplicate) {
    collector->SortReference();
    const auto clone = Instantiate(collector->Object())->GetComponent<ReferenceCollector>();
    // Capitals sort before small letters, so "Place" comes before "clip". The sort must also keep
    // equal keys in their order, or "target" would lead to the other object.
    EXPECT_EQ(clone->references().front().key, "Place");
    EXPECT_EQ(clone->GetObject("target"), clone->GetTransform()->Find("X/Target")->Object());
}

TEST(VectorAngles, AreSignedByTheCrossProductAndNeverNaN) {
    using namespace VectorExtension;
    EXPECT_THAT(Rotate({2, 1}, 90), Near(Vector2(-1, 2)));
    EXPECT_NEAR(VectorAngle(kRight, kForward, kUp), -90, 1e-3f);
    EXPECT_NEAR(VectorAngle(kForward, kRight, kUp), 90, 1e-3f);
    EXPECT_NEAR(VectorAngle(kRight, -kRight, kUp), 180, 1e-3f);
    EXPECT_EQ(VectorAngle(kRight, Vector3(0), kUp), 0);
    EXPECT_NEAR(VectorAngleByDot(kRight, {-1, 1, 0}), 135, 1e-3f);
    // The sine of 135 degrees equals that of 45, so an angle taken from the cross product cannot
    // pass 90.
    EXPECT_NEAR(VectorAngleByCross(kRight, {-1, 1, 0}), 45, 1e-3f);
    for (float x = 1; x < 100; ++x) {
        // Rounding can make the dot or cross product of unit vectors slightly larger than 1, where
        // acos and asin give NaN. Many lengths are tried to hit such cases.
        EXPECT_NEAR(VectorAngleByDot({x, 3, 7}, {x, 3, 7}), 0, 0.1f);
        EXPECT_NEAR(VectorAngleByCross({x, 3, 0}, {-3, x, 0}), 90, 0.1f);
    }
}

using TransformExtensions = test::WorldTest;

TEST_F(TransformExtensions, ReadAndWriteEulerAnglesInEveryOrder) {
    using namespace TransformExtension;
    const auto transform = SceneObject::Create("Object")->GetTransform();
    const std::string_view orders[] = {"xyz", "xzy", "yzx", "yxz", "zxy", "zyx"};
    for (int number = 0; number < 6; ++number) {
        SCOPED_TRACE(orders[number]);
        const auto order = RotationOrder(number);
        Vector3 locked(0);  // The first and the last axis coincide.
        // With the middle axis at 90 degrees many sets of angles describe the same turn. Reading
        // must pick the one with 0 on the first axis and the whole turn on the last.
        locked[orders[number][1] - 'x'] = 90;
        locked[orders[number][2] - 'x'] = 40;
        for (const Vector3& angles : {Vector3(20, 340, 50), locked}) {
            Vector3 turned(1, 2, 3);
            // The expected direction is built one axis at a time in the order of the name, about
            // fixed axes, without the functions under test.
            for (const char axis : orders[number])
                turned = AngleAxis(angles[axis - 'x'], Vector3(Matrix4(1)[axis - 'x'])) * turned;
            SetLocalEulerAngles(transform, angles, order);
            EXPECT_THAT(transform->TransformDirection({1, 2, 3}), Near(turned));
            EXPECT_THAT(GetLocalEulerAngles(transform, order), Near(angles, 0.01f));
        }
    }
    SetRotationOrder(transform, RotationOrder::OrderYXZ);
    // The order is kept with the object, so a clone has it too.
    EXPECT_EQ(GetRotationOrder(Instantiate(transform->Object())->GetTransform()), RotationOrder::OrderYXZ);
}

TEST_F(TransformExtensions, TellWhoDrivesARectangleAndHaveItDrivenAgain) {
    using namespace RectTransformExtension;
    const auto parent = RectTransform::Create("Row");
    parent->AddComponent<Canvas>();
    const auto child = RectTransform::Create("Cell", parent);
    EXPECT_FALSE(GetDrivenByObject(child));
    const auto group = parent->AddComponent<RowGroup>();
    Frames(1);
    EXPECT_EQ(GetDrivenByObject(child), group);
    EXPECT_NE(GetDrivenProperties(child), DrivenValues::None);

    const Rect placed = GetRectInParentSpace(child);
    // The child is moved away by hand, and the request has to make the group put it back within a
    // frame.
    child->SetAnchoredPosition({500, 500});
    SendReapplyDrivenProperties(child);
    Frames(1);
    EXPECT_THAT(GetRectInParentSpace(child), Near(placed));
}

}  // namespace
}  // namespace vokri::DudoDod
