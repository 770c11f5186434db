// What the frame loop and the tween engine add to the work that a tween cannot avoid: one ease and one virtual call.

#include "bench/support/Harness.h"
#include "platform/scene/World.h"
#include "scenekit/tween/TransformTweens.h"

namespace vokri::bench {
namespace {

using namespace engine;
using namespace DudoDod;

constexpr float kFrame = 1.0f / 30;
constexpr EaseType kEase = EaseType::InOutQuad;

/// Different lengths keep the tweens out of step, as they are in a game.
float DurationOf(int64_t index) {
    // Indexes 0 to 96 give 1 to 4 seconds in steps of 1/32, and index 97 starts again at 1. Both
    // sides of a ratio call it, so they ease the same mix of lengths.
    return 1 + static_cast<float>(index % 97) / 32;
}

class NumberTween : public Tweener {
public:
    float value = 0;

protected:
    void OnUpdate(float factor, bool) override { value = factor; }
};

template <class Tween>
void Tweens(benchmark::State& state) {
    const Ref<SceneObject> root = SceneObject::Create("Tweens");
    for (int64_t i = 0; i < state.range(0); ++i) {
        const Ref<Tween> tween = SceneObject::Create("Tween", root->GetTransform())->AddComponent<Tween>();
        tween->loopStyle = LoopStyle::Loop;
        tween->easeType = kEase;
        tween->duration = DurationOf(i);
        // Without `if constexpr` this would not build for `NumberTween`, which declares no target
        // to move to.
        if constexpr (std::is_same_v<Tween, TweenPosition>) tween->to = Vector3(1);
    }
    World& world = World::Get();
    // One frame passes before the count and the timer start, so what the first frame allocates is
    // not held against running tweens.
    world.Step(kFrame);

    const uint64_t before = Allocations();
    for (auto _ : state) world.Step(kFrame);
    // A total over all the iterations, not an average: one allocation in a single frame is enough
    // to miss a mark of 0.
    const uint64_t allocations = Allocations() - before;
    state.counters["allocations"] = static_cast<double>(allocations);

    // The world outlives this function, so tweens left in it would be stepped, and timed, by the
    // next benchmark.
    DestroyImmediate(root);
    world.Step(kFrame);
}

struct BareTween {
    virtual ~BareTween() = default;
    virtual void Apply(float factor) { value = factor; }

    float factor = 0;
    float rate = 0;
    float value = 0;
};

void BareLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<BareTween>> tweens;
    for (int64_t i = 0; i < state.range(0); ++i)
        tweens.emplace_back(std::make_unique<BareTween>())->rate = 1 / DurationOf(i);
    benchmark::DoNotOptimize(tweens.data());

    for (auto _ : state) {
        for (const auto& tween : tweens) {
            tween->factor += kFrame * tween->rate;
            // One subtraction is enough, as no tween is shorter than a second and a frame adds at
            // most 1/30. The overshoot is kept: 1.02 becomes 0.02, so the loop does not drift.
            if (tween->factor > 1) tween->factor -= 1;
            void (BareTween::*apply)(float) = &BareTween::Apply;
            benchmark::DoNotOptimize(apply);  // Or the compiler would guess the only override and inline it.
            (*tween.*apply)(EaseManager::EasingFromType(0, 1, tween->factor, kEase));
        }
    }
}

BENCHMARK(Tweens<NumberTween>)->Name("Tweens")->Arg(10'000)->Arg(100'000);
BENCHMARK(Tweens<TweenPosition>)->Name("PositionTweens")->Arg(10'000);
BENCHMARK(BareLoop)->Arg(10'000)->Arg(100'000);

// If the bare loop needs 100 microseconds for its 10,000, the tweens may take 400 for theirs.
const RatioMark kCost("10,000 tweens against a bare loop", "Tweens/10000", "BareLoop/10000", 4);
const RatioMark kScale("100,000 tweens against a bare loop of 100,000", "Tweens/100000", "BareLoop/100000", 4);
const CounterMark kHeap("Allocations by running tweens", "Tweens/10000", "allocations", 0);
const CounterMark kMovingHeap("Allocations by moving objects", "PositionTweens/10000", "allocations", 0);

}  // namespace
}  // namespace vokri::bench
