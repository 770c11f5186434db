#include "platform/scene/EntityPool.h"

#include <cstdint>
#include <vector>

#include "platform/base/Sanitizer.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

constexpr size_t kSize = EntityPool::kLargest;

std::vector<char*> Take(EntityPool& pool, int count, size_t size = kSize) {
    std::vector<char*> places;
    for (int i = 0; i < count; ++i) places.push_back(static_cast<char*>(pool.Allocate(size)));
    return places;
}

/// Under the sanitizer, frees more than the quarantine holds of places of a size of their own, which lets every place
/// freed before them go.
void PushOutOfQuarantine(EntityPool& pool) {
    if (!kAddressSanitizer) return;
    constexpr size_t kPushing = 1024 - EntityPool::kGuard;
    for (char* place : Take(pool, int(EntityPool::kQuarantineBytes / 1024) + 1, kPushing)) pool.Free(place);
}

TEST(EntityPool, PlacesFollowOneAnotherAndAFreedOneIsTakenFirst) {
    EntityPool pool;
    const std::vector<char*> row = Take(pool, 100);
    ASSERT_GT(pool.BlockCount(), 2u);
    size_t jumps = 0;
    for (size_t i = 1; i < row.size(); ++i) jumps += row[i] != row[i - 1] + kSize + EntityPool::kGuard;
    EXPECT_EQ(jumps, pool.BlockCount() - 1) << "only from one block to the next";

    // Freed from the last block to the first; taken again from the first.
    for (const size_t i : {70, 40, 5}) pool.Free(row[i]);
    PushOutOfQuarantine(pool);
    pool.Recycle();
    EXPECT_EQ(pool.Allocate(kSize), row[5]);
    EXPECT_EQ(pool.Allocate(kSize), row[40]);
    EXPECT_EQ(pool.Allocate(kSize), row[70]);
    EXPECT_EQ(pool.Allocate(kSize), row.back() + kSize + EntityPool::kGuard);
}

TEST(EntityPool, AFreedPlaceIsTakenAgainAtOnceButUnderTheSanitizerOnlyOnceItsQuarantineIsOver) {
    EntityPool pool;
    char* const freed = Take(pool, 1, 64)[0];
    pool.Free(freed);
    if constexpr (kAddressSanitizer) {
        // Frames end, and places of its size and others come and go, first as many as the quarantine holds with it.
        constexpr size_t kPlace = 64 + EntityPool::kGuard, kOther = 1024;
        const size_t others = (EntityPool::kQuarantineBytes - kPlace) / kOther;
        for (size_t i = 0; i < others; ++i) {
            if (i % 1000 == 0) pool.Recycle();
            pool.Free(Take(pool, 1, kOther - EntityPool::kGuard)[0]);
            ASSERT_NE(pool.Allocate(64), freed) << "after " << i << " others";
        }
        // The places of its size taken meanwhile stay taken; the next place freed lets it go.
        pool.Free(Take(pool, 1, kOther - EntityPool::kGuard)[0]);
    }
    EXPECT_EQ(pool.Allocate(64), freed);
}

TEST(EntityPool, TheEndOfAFrameGivesBackEmptyBlocksButOneOfEachSize) {
    if (kAddressSanitizer) GTEST_SKIP() << "under the sanitizer, freed places wait in the quarantine across frames";
    EntityPool pool;
    std::vector<char*> row = Take(pool, 100);
    char* const small = Take(pool, 1, 32)[0];
    const size_t held = pool.BlockCount();
    for (size_t i = 0; i + 1 < row.size(); ++i) pool.Free(row[i]);
    EXPECT_EQ(pool.BlockCount(), held) << "before the frame ends";

    pool.Recycle();
    EXPECT_EQ(pool.BlockCount(), 3u) << "a spare, the one that still holds a place, and the small place's";
    EXPECT_EQ(pool.Allocate(kSize), row[0]) << "from the spare";

    pool.Free(row[0]);
    pool.Free(row.back());
    pool.Free(small);
    pool.Recycle();
    EXPECT_EQ(pool.BlockCount(), 2u);
}

/// Reads memory in a way that the compiler must keep.
void Touch(const void* memory) {
    [[maybe_unused]] const volatile char byte = *static_cast<const volatile char*>(memory);
}

void Keep(uint32_t value) {
    [[maybe_unused]] const volatile uint32_t kept = value;
}

void Write(void* memory) {
    *static_cast<volatile char*>(memory) = 1;
}

TEST(EntityPool, UnderTheSanitizerAFreedPlaceCannotBeTouched) {
    if (!kAddressSanitizer) GTEST_SKIP() << "only the address sanitizer can tell";
    EntityPool pool;
    char* const place = Take(pool, 1, 64)[0];
    Touch(place + 63);
    pool.Free(place);
    EXPECT_DEATH(Touch(place), "use-after-poison");
    pool.Recycle();
    EXPECT_DEATH(Touch(place + 63), "use-after-poison") << "after the frame";
    EXPECT_DEATH(Touch(Take(pool, 1, 8)[0] + 8), "use-after-poison") << "past what was asked for";
}

TEST(EntityPool, UnderTheSanitizerAWritePastAPlaceThatItFillsCannotReachTheNext) {
    if (!kAddressSanitizer) GTEST_SKIP() << "only the address sanitizer can tell";
    EntityPool pool;
    const std::vector<char*> places = Take(pool, 2, 64);
    Write(places[0] + 63);
    Write(places[1]);
    EXPECT_DEATH(Write(places[0] + 64), "use-after-poison");
}

class PooledEntities : public test::WorldTest {};

struct Part : Component {
    int value = 1;
};

TEST_F(PooledEntities, UnderTheSanitizerADestroyedEntityCannotBeTouchedFramesLater) {
    if (!kAddressSanitizer) GTEST_SKIP() << "only the address sanitizer can tell";
    const Ref<Part> part = Make<Part>("Doomed");
    SceneObject* const object = part->Object().Get();
    Part* const component = part.Get();
    Destroy(part->Object());
    Frames(1);
    ASSERT_FALSE(part);
    // In their places, were they given out again.
    Frames(2);
    for (int i = 0; i < 100; ++i) Make<Part>();
    Frames(2);

    EXPECT_DEATH(Touch(&component->value), "use-after-poison");
    EXPECT_DEATH(Keep(object->Id().index), "use-after-poison");
}

}  // namespace
}  // namespace vokri::engine
