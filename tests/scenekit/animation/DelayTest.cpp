/*
 * Checks delays that show or hide an object after a while, and the manager that arms them again
 * each time its object is switched on. The children that are active after each step are written as
 * a string of initials, which makes a whole run comparable at a glance.
 */
#include "scenekit/animation/Delay.h"

#include "scenekit/Types.h"
#include "tests/support/WorldTest.h"

namespace vokri::DudoDod {
namespace {

using namespace engine;
using testing::ElementsAre;

class Delays : public test::WorldTest {
protected:
    Delays() {
        RegisterSceneKitTypes();
        // The fields are spelled and typed in different ways on purpose of loading: the type as a
        // name or a number, the time under two names.
        root = Spawn(R"({"name": "Effect", "components": [{"DelayManager": {}}], "children": [
            {"name": "Show", "components": [{"Delay": {"delayTime": 0.5}}]},
            {"name": "Hide", "components": [{"Delay": {"m_DelayType": "DelayHide", "m_fDelayTime": 0.5, "m_iIterations": 2}}]},
            {"name": "Free", "components": [{"Delay": {"m_delayType": 2, "m_fDelayTime": 0.5, "m_bIgnoreDelayManager": true}}]}]})");
    }

    /// The initials of the children that are switched on.
    std::string Shown() {
        std::string shown;
        for (const Ref<Transform>& child : root->GetTransform()->Children())
            if (child->Object()->IsActiveSelf()) shown += child->Name()[0];
        return shown;
    }
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            world.Step(0.25f);
            seen.push_back(Shown());
        }
        return seen;
    }
    void Replay() {
        root->SetActive(false);
        root->SetActive(true);
    }

    Ref<SceneObject> root;
};

TEST_F(Delays, TheManagerReplaysThemWhileRunsAreLeft) {
    // The manager leaves the third child alone, so once hidden it stays off in later runs. The
    // second may hide twice; in the third run it is switched on and remains.
    EXPECT_THAT(Run(4), ElementsAre("HF", "HF", "S", "S"));
    Replay();
    EXPECT_THAT(Run(4), ElementsAre("H", "H", "S", "S"));
    Replay();
    EXPECT_THAT(Run(4), ElementsAre("H", "H", "SH", "SH")) << "a used-up delay is activated but not armed";
}

TEST_F(Delays, DisablingTheManagerCompletesThoseThatWaitAndSkipsDestroyedOnes) {
    Run(1);
    const auto manager = root->GetComponent<DelayManager>();
    DestroyImmediate(manager->listDelays()[0]->Object());
    manager->SetEnabled(false);
    // Disabling the manager finishes the waiting hide at once and uses up one of its two runs.
    EXPECT_EQ(Shown(), "F");
    EXPECT_EQ(manager->listDelays()[1]->iterations(), 1);
}

TEST_F(Delays, CancellingLeavesTheObjectAsItIs) {
    Run(1);
    const auto delays = root->GetComponent<DelayManager>()->listDelays();
    delays[0]->CancelDelay();
    // Resetting must not arm a cancelled delay again, so its object stays off. Disabling a delay
    // drops it without using up a run.
    delays[0]->ResetDelay();
    delays[1]->SetEnabled(false);
    EXPECT_EQ(Run(4).back(), "H");
    EXPECT_EQ(delays[1]->iterations(), 2);
}

TEST_F(Delays, TheFirstManagerToCollectKeepsWhatItFound) {
    const auto inner = root->GetComponent<DelayManager>();
    const auto outer = Make<DelayManager>();
    root->GetTransform()->SetParent(outer->GetTransform());
    const auto own = Make<Delay>("Own", outer->GetTransform());
    outer->Collect();
    // Collecting twice must not add entries twice, and delays already held by the inner manager
    // stay there.
    outer->Collect();
    EXPECT_THAT(outer->listDelays(), ElementsAre(own));
    EXPECT_THAT(outer->listDelayManagers(), ElementsAre(inner));
    EXPECT_EQ(inner->parentDelayManager(), outer);
}

}  // namespace
}  // namespace vokri::DudoDod
