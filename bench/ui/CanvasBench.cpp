/*
 * Counts what the interface allocates in frames where nothing changes. It builds a canvas once,
 * lets it settle, then repeats a world step followed by a collection of the draw list. Only the
 * allocation counter is judged; no mark is set on the time.
 */
#include "bench/support/Harness.h"
#include "platform/scene/World.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/graphics/DrawList.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RectMask.h"
#include "platform/ui/graphics/Text.h"

namespace vokri::bench {
namespace {

using namespace engine;

/// A frame and its draw list, for a masked screen of 250 labelled panels on which nothing changes.
void StillScreen(benchmark::State& state) {
    const Ref<RectTransform> root = RectTransform::Create("Canvas");
    root->AddComponent<CanvasScaler>();
    root->AddComponent<RectMask>();
    for (int i = 0; i < 250; ++i) {
        const Ref<RectTransform> panel = RectTransform::Create("Panel", root);
        panel->AddComponent<Image>();
        RectTransform::Create("Label", panel)->AddComponent<Text>()->SetText("第 " + std::to_string(i) + " 关");
    }
    DrawList list;
    const auto frame = [&list] {
        World::Get().Step(0.02f);
        list.Collect();
    };
    // These frames run before `before` is read, so the allocations of building and first drawing
    // the screen stay out of the counter. The same `list` is used throughout, so it is already
    // filled when measuring starts.
    frame();
    frame();

    const uint64_t before = Allocations();
    for (auto _ : state) frame();
    const uint64_t allocations = Allocations() - before;
    state.counters["allocations"] = allocations;
    DestroyImmediate(root->Object());
}
BENCHMARK(StillScreen);

const CounterMark kHeap("Allocations while a screen stands still", "StillScreen", "allocations", 0);

}  // namespace
}  // namespace vokri::bench
