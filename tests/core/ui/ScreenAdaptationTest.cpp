/*
 * Simulates screens of various sizes, orientations and safe areas, and checks the figures and
 * notices derived from them. Screen reports go in first; the adapter manager picks up changes when
 * frames run, while ScreenUtility answers straight away. Counting adapters show how often a change
 * reaches a panel. The last tests cover contradictory orientation reports and notch insets
 * supplied by the host.
 */
#include "core/Types.h"
#include "core/ui/ScreenUtility.h"
#include "core/ui/UIAdapter.h"
#include "core/ui/UIAdapterManager.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/Matchers.h"

namespace vokri {
namespace {

using namespace engine;
using enum ScreenOrientation;
using test::Near;

struct CountingAdapter : UIAdapter {
    void Adapt() override { ++adaptations; }
    int adaptations = 0;
};

class ScreenAdaptation : public test::DeviceTest {
protected:
    static void Turn(ScreenOrientation orientation, int width, int height) {
        Screen::ReportSize(width, height);
        Screen::ReportOrientation(orientation);
    }

    Ref<CountingAdapter> Adapter() {
        const Ref<CountingAdapter> adapter = RectTransform::Create("Panel")->AddComponent<CountingAdapter>();
        // Keeps the adapter alive through scene changes, so that a missing adaptation can be put
        // down to the registry and not to a destroyed object.
        adapter->Object()->KeepAcrossScenes();
        return adapter;
    }

    void LoadEmptyScene(SceneMode mode) {
        world.LoadScene(mode == SceneMode::Single ? "Main" : "Extra", mode,
                        [] { return std::vector<Ref<SceneObject>>(); });
        Frames(2);
    }
};

TEST_F(ScreenAdaptation, FiguresFollowTheScreenAndTheProvider) {
    Turn(LandscapeLeft, 2400, 1080);
    Screen::ReportSafeArea(Rect{100, 0, 2200, 1080});
    const Ref<UIAdapterManager> service = UIAdapterManager::Instance();
    // The safe area spans 100 to 2300 of 2400 pixels, so the anchors are 100 / 2400 and 2300 /
    // 2400.
    EXPECT_THAT(service->AnchorMin(), Near(Vector2(0.0416667f, 0), 1e-6f));
    EXPECT_THAT(service->AnchorMax(), Near(Vector2(0.9583333f, 1), 1e-6f));
    // The provider's rectangle replaces the reported one: 1200 / 2400 = 0.5 wide and 972 / 1080 =
    // 0.9 high.
    service->setOnCalculateSafeArea([] { return Rect{0, 108, 1200, 972}; });
    EXPECT_THAT(service->AnchorMax() - service->AnchorMin(), Near(Vector2(0.5f, 0.9f)));

    // Each case holds width, height, match and design width. A square screen counts as landscape,
    // with a design width of 1280, yet matches 0. The 768 by 1024 screen is portrait and matches
    // 1, so the match value does not follow from the orientation alone.
    const std::tuple<int, int, float, float> cases[] = {
        {2400, 1080, 1, 1280}, {1280, 720, 1, 1280}, {900, 900, 0, 1280}, {1080, 2400, 0, 720}, {768, 1024, 1, 720}};
    for (const auto& [width, height, match, designWidth] : cases) {
        Screen::ReportSize(width, height);
        Frames(1);
        EXPECT_EQ(service->MatchWidthOrHeight(), match) << width;
        EXPECT_EQ(UIAdapterManager::DefaultResolution().x, designWidth) << width;
    }
}

TEST_F(ScreenAdaptation, AChangeAdaptsEachAdapterOnceInTheLayoutStage) {
    const Ref<CountingAdapter> adapter = Adapter();
    EXPECT_FALSE(adapter->IsAdapted());
    // Creating an adapter and asking for its state must not bring the manager into being.
    EXPECT_FALSE(UIAdapterManager::Exists());

    // The component types must be registered before Spawn can find them by name.
    RegisterCoreTypes();
    Spawn(R"({"name": "Service", "components": [{"UIAdapterManager": {"m_Debug": true, "m_Log": true}}]})");
    const Ref<UIAdapterManager> service = UIAdapterManager::Instance();
    service->AddAdapter(adapter);
    // Adding an adapter twice must not adapt it twice.
    service->AddAdapter(adapter);
    std::vector<int> adaptationsAtNotice;
    service->setOnResolutionChanged([&] { adaptationsAtNotice.push_back(adapter->adaptations); });
    Screen::ReportSize(1920, 1080);
    Frames(3);
    // The notice comes before the adapters run, so its handler still sees a count of 0. One size
    // change gives one notice and one adaptation over three frames.
    EXPECT_THAT(adaptationsAtNotice, testing::ElementsAre(0));
    EXPECT_EQ(adapter->adaptations, 1);
    EXPECT_EQ(log.Count("UIAdapterManager.ScreenChanged => reason: ScreenSize, ScreenResolution"), 1);

    service->Adapt();
    EXPECT_EQ(adapter->adaptations, 2);
    service->SetDirty();
    // A disabled adapter is passed over even though the change was already marked.
    adapter->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(adapter->adaptations, 2);
}

TEST_F(ScreenAdaptation, OnlyASingleLoadRecalculatesAndAnyUnloadEmptiesTheRegistry) {
    const Ref<UIAdapterManager> service = UIAdapterManager::Instance();
    int calculations = 0;
    // The comma operator counts the call and then returns an empty rectangle.
    service->setOnCalculateSafeArea([&] { return ++calculations, Rect(); });
    LoadEmptyScene(SceneMode::Single);
    EXPECT_EQ(calculations, 2);

    const Ref<CountingAdapter> adapter = Adapter();
    service->AddAdapter(adapter);
    LoadEmptyScene(SceneMode::Additive);
    EXPECT_EQ(calculations, 2);
    world.UnloadScene("Extra");
    // The count is taken after the unload, so that the comparison covers the direct Adapt call
    // alone.
    const int before = adapter->adaptations;
    service->Adapt();
    EXPECT_EQ(adapter->adaptations, before);
}

TEST_F(ScreenAdaptation, AScreenWithoutAreaIsWaitedOut) {
    // A height of 0 allows no aspect ratio. The manager stays unprepared with its anchor at (1, 1)
    // until a usable size arrives: 720 / 1440 = 0.5.
    Turn(Portrait, 720, 0);
    const Ref<UIAdapterManager> service = UIAdapterManager::Instance();
    Frames(1);
    EXPECT_FALSE(service->prepared());
    EXPECT_EQ(service->AnchorMax(), Vector2(1, 1));
    EXPECT_TRUE(ScreenUtility::IsPortrait());

    Screen::ReportSize(720, 1440);
    Frames(1);
    EXPECT_EQ(service->ScreenAspectRatio(), 0.5f);
}

TEST_F(ScreenAdaptation, AnOrientationThatContradictsTheScreenIsCorrected) {
    // Portrait contradicts a screen of 1280 by 720, and the way the device is held decides between
    // the two landscape directions. Asking for the orientation also writes the corrected value
    // back to Screen.
    Screen::ReportHeldOrientation(DeviceOrientation::LandscapeRight);
    Turn(Portrait, 1280, 720);
    EXPECT_EQ(ScreenUtility::Orientation(), LandscapeRight);
    EXPECT_EQ(Screen::Orientation(), LandscapeRight);
    EXPECT_EQ(log.Count("errorOrientation: Portrait, correctOrientation: LandscapeRight"), 1);
    Screen::ReportSize(720, 1280);
    EXPECT_EQ(ScreenUtility::Orientation(), Portrait);
    // FaceUp tells nothing about the direction, so the orientation passed as the second argument
    // is returned.
    EXPECT_EQ(ScreenUtility::GetScreenOrientationByDeviceOrientation(DeviceOrientation::FaceUp, Portrait), Portrait);
}

TEST_F(ScreenAdaptation, TheHostsNotchIsBalancedOnAndroidOnly) {
    const auto safeArea = [&](ScreenOrientation orientation, const char* side, const char* inset) {
        const bool portrait = orientation == Portrait || orientation == PortraitUpsideDown;
        Turn(orientation, portrait ? 1080 : 2400, portrait ? 2400 : 1080);
        host.AnswerCommand(std::string("zel_notchinfo_") + side, inset);
        const Rect area = ScreenUtility::GetSafeArea();
        // Withdraws the answer, so that this inset does not leak into the next case.
        host.AnswerCommand(std::string("zel_notchinfo_") + side, "none");
        return area;
    };
    // Half the inset is also kept free on the opposite side: 2400 - 80 - 40 = 2280.
    EXPECT_EQ(safeArea(LandscapeLeft, "left", "80"), (Rect{80, 0, 2280, 1080}));
    // A small inset is not balanced: 2400 - 10 = 2390.
    EXPECT_EQ(safeArea(LandscapeLeft, "left", "10"), (Rect{10, 0, 2390, 1080}));
    // Nor is an inset on the right in this orientation: 2400 - 80 = 2320.
    EXPECT_EQ(safeArea(LandscapeLeft, "right", "80"), (Rect{0, 0, 2320, 1080}));
    // The half is a whole number: 81 / 2 gives 40, and 2400 - 81 - 40 = 2279.
    EXPECT_EQ(safeArea(LandscapeRight, "right", "81"), (Rect{40, 0, 2279, 1080}));
    EXPECT_EQ(safeArea(Portrait, "top", "80"), (Rect{0, 80, 1080, 2280}));
    EXPECT_EQ(safeArea(PortraitUpsideDown, "bottom", "80"), (Rect{0, 40, 1080, 2280}));
    app.platform = PlatformKind::IPhone;
    // Off Android just the inset itself is taken away, leaving 2320.
    EXPECT_EQ(safeArea(LandscapeLeft, "left", "80"), (Rect{80, 0, 2320, 1080}));
}

}  // namespace
}  // namespace vokri
