/*
 * Checks the transform tree: how poses combine through parents, in which order searches visit it,
 * and what happens to place and handles when a transform is replaced. Nodes carry a Marker, so a
 * search result can be read as a string of names.
 */
#include <cmath>

#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

using test::Near;
using testing::ElementsAre;

// Not a component itself, which shows that searches also accept a plain base class.
struct Marked {
    virtual ~Marked() = default;
};
struct Marker : Component, Marked {};
struct OtherTransform : Transform {};

class Transforms : public test::WorldTest {
protected:
    Ref<Transform> Node(std::string name, const Ref<Transform>& parent = nullptr) {
        return Make<Marker>(std::move(name), parent)->GetTransform();
    }

    static std::string Names(const std::vector<Ref<Marked>>& found) {
        std::string names;
        for (const Ref<Marked>& marked : found) names += marked.As<Marker>()->Name();
        return names;
    }
};

TEST_F(Transforms, ComposeThroughParentsAndKeepTheirPoseWhenMoved) {
    const auto parent = Node("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    const auto child = Node("child", parent);
    child->SetLocalPosition({0, 1, 3});
    // Refused, since a coordinate is not a number; the earlier position stays.
    child->SetLocalPosition({NAN, 0, 0});

    // The parent doubles (0, 1, 3) to (0, 2, 6), turns it to (6, 2, 0) and adds its own 10.
    EXPECT_THAT(child->Position(), Near(Vector3(16, 2, 0)));
    EXPECT_THAT(MultiplyPoint(child->LocalToWorld(), kRight), Near(Vector3(16, 2, -2)));
    EXPECT_THAT(MultiplyPoint(child->WorldToLocal(), {16, 2, -2}), Near(kRight));

    child->SetParent(nullptr);
    EXPECT_THAT(child->LocalPosition(), Near(Vector3(16, 2, 0)));
    EXPECT_THAT(child->LocalEulerAngles(), Near(Vector3(0, 90, 0)));
    EXPECT_THAT(child->LocalScale(), Near(Vector3(2, 2, 2)));

    child->SetParent(parent);
    // Would close a circle, so it is ignored and the parent stays a root.
    parent->SetParent(child);
    EXPECT_THAT(child->LocalPosition(), Near(Vector3(0, 1, 3)));
    EXPECT_THAT(child->LocalScale(), Near(Vector3(1, 1, 1)));
    EXPECT_FALSE(parent->Parent());
}

TEST_F(Transforms, SearchesGoInPreOrderAndMayIncludeInactiveObjects) {
    const auto a = Node("a"), b = Node("b", a), c = Node("c", b), d = Node("d", a);
    // Puts "d" before "b", and the search follows the order of siblings, not of creation.
    d->SetSiblingIndex(0);
    EXPECT_EQ(Names(a->GetComponentsInChildren<Marked>()), "adbc");
    EXPECT_EQ(SceneObject::Find("b/c"), c->Object());
    // A leading slash asks for a root object, and "b" is a child.
    EXPECT_FALSE(SceneObject::Find("/b"));

    b->Object()->SetActive(false);
    EXPECT_EQ(Names(a->GetComponentsInChildren<Marked>()), "ad");
    EXPECT_EQ(Names(c->GetComponentsInParent<Marked>()), "a");
    EXPECT_EQ(Names(c->GetComponentsInParent<Marked>(Inactive::Include)), "cba");
    EXPECT_FALSE(SceneObject::Find("c"));
    // Searching from a transform still finds inactive descendants, unlike the search through the
    // scene.
    EXPECT_EQ(a->Find("b/c"), c);
}

TEST_F(Transforms, AReplacementInheritsThePlaceAndTheHandles) {
    const auto a = Node("a"), b = Node("b", a), c = Node("c", b), d = Node("d", a);
    b->SetLocalPosition({1, 2, 3});
    // An object has one transform, so adding another kind replaces it. The old handle now leads to
    // the new one, which takes over position, child and place among the siblings.
    const auto replacement = b->AddComponent<OtherTransform>();
    world.Step(0);

    EXPECT_EQ(b, replacement);
    EXPECT_THAT(a->Children(), ElementsAre(b, d));
    EXPECT_EQ(c->Position(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace vokri::engine
