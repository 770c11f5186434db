/*
 * Checks how JSON templates become objects and how those are copied. Reading looks up registered
 * types by name, fills the fields that Describe lists, resolves paths to objects and names to
 * assets, and wires event listeners to methods; creation comes after that, in the copy placed in
 * the world. Types must therefore be registered and assets stored before a template is read. The
 * tests follow values through reading and cloning, compare the messages for malformed input, and
 * check that failed reads and unused assets leave no entities behind.
 */
#include "platform/content/Template.h"

#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

// A game's own type that shares its simple name with one of the framework's.
namespace vokri::mygame {
struct Banner : engine::Component {};
}  // namespace vokri::mygame

namespace vokri::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Refers to another asset, so that releasing has a chain to follow.
struct Paint : Asset {
    Ref<Paint> undercoat;
};

// Adding a second one to an object returns the one that is there.
struct Badge : Component {
    static void Describe(Type<Badge>& type) { type.AtMostOne(); }
};

struct Banner : Component {
    // The gap between 0 and 7 lets a test offer a number that belongs to no name.
    enum class Side { Back = -1, Left, Right = 7 };
    // Unlike Side, this one has an | operator, and its numbers may be combinations: 3 is Top and
    // Bottom.
    enum class Edges { None = 0, Top = 1, Bottom = 2 };
    friend Edges operator|(Edges a, Edges b) { return Edges(int(a) | int(b)); }

    // A described type inside a list. Errors put its name into the place, as in "Banner.rows:
    // Row.anchor".
    struct Row {
        std::string label;
        Ref<Transform> anchor;

        static void Describe(Type<Row>& type) { type.Field("label", &Row::label).Field("anchor", &Row::anchor); }
    };

    // "amount" is accepted as an older name of "count", so the 5 in kBanner ends up in count.
    // Since history is not listed, a template cannot set it.
    static void Describe(Type<Banner>& type) {
        type.Base<Component>()
            .Requires<Badge>()
            .Field("count", &Banner::count)
            .Formerly("amount")
            .Field("side", &Banner::side)
            .Field("edges", &Banner::edges)
            .Field("tint", &Banner::tint)
            .Field("rows", &Banner::rows)
            .Field("paint", &Banner::paint)
            .Field("other", &Banner::other)
            .Field("onTouch", &Banner::onTouch)
            .Method("Add", &Banner::Add)
            .Method("Clear", &Banner::Clear);
    }

    void Add(int amount) { count += amount; }
    void Clear() { count = 0; }
    void OnRestored() override { history += "restored "; }
    // Writes down the count at this moment, so the text proves that the fields were filled before
    // creation and not after.
    void OnCreate() override { history += "created with " + std::to_string(count); }

    int count = 1;
    Side side = Side::Left;
    Edges edges = Edges::None;
    Color tint;
    std::vector<Row> rows;
    Ref<Paint> paint;
    Ref<SceneObject> other;
    Event<int> onTouch;
    std::string history;
};

/// Opens a door that its template forgot to name.
struct Opener : Component {
    // With the door left unset, both handlers fail on the null reference.
    static void Describe(Type<Opener>& type) { type.Base<Component>().Field("door", &Opener::door); }
    void OnCreate() override { door->SetActive(true); }
    void OnFrame() override { door->SetActive(false); }

    Ref<SceneObject> door;
};

class Templates : public test::WorldTest {
protected:
    Templates() { TypeRegistry::Register<Banner, Badge>(); }

    // Paths start at the template's root, and an empty target is the root itself. "Add" has no
    // argument and so receives the number the event hands over; "SetActive" has a constant, which
    // it gets in its place.
    static constexpr std::string_view kBanner = R"({
        "name": "Banner", "layer": "UI",
        "components": [
            {"Transform": {"localPosition": [1, 2, 3], "localRotation": [0, 90, 0]}},
            {"Banner": {"amount": 5, "side": "Right", "tint": "#FF000080", "paint": "red",
                        "rows": [{"label": "one", "anchor": "Panel/Pin"}],
                        "onTouch": [{"target": "", "method": "Add"},
                                    {"target": "Panel", "method": "SetActive", "argument": false}]}},
            {"Badge": {}}],
        "children": [{"name": "Panel", "children": [{"name": "Pin"}]}]})";
};

TEST_F(Templates, SetFieldsBeforeCreation) {
    // Has to be there before the template is read, because an unknown asset name is an error.
    assets["red"] = CreateAsset<Paint>();
    const auto banner = Spawn(kBanner)->GetComponent<Banner>();

    EXPECT_EQ(banner->history, "restored created with 5");
    EXPECT_EQ(banner->side, Banner::Side::Right);
    // The last two hex digits are the opacity: 80 is 128 of 255.
    EXPECT_THAT(banner->tint, test::Near(Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(banner->paint, assets["red"]);
    // A turn of 90 degrees about the vertical axis makes forward point to the right.
    EXPECT_THAT(banner->GetTransform()->Forward(), test::Near(kRight));
    EXPECT_EQ(banner->rows.at(0).anchor->Object()->Path(), "Banner/Panel/Pin");
    // The pin names no layer itself; it has the "UI" of the root.
    EXPECT_EQ(banner->rows.at(0).anchor->Object()->Layer(), 5);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
    EXPECT_THAT(banner->GetComponents<Badge>(), testing::ElementsAre(banner->AddComponent<Badge>()));
    EXPECT_EQ(banner->GetComponents<Badge>().size(), 1u);
}

TEST_F(Templates, ACloneHasItsOwnReferencesAndWiredListenersButNoCodeListeners) {
    assets["red"] = CreateAsset<Paint>();
    const auto original = Spawn(kBanner)->GetComponent<Banner>();
    // Lies outside the copied tree, so the clone refers to the same object, while references
    // inside the tree are redirected to the clone's own parts.
    original->other = SceneObject::Create("Outside");
    original->onTouch.Add([](int) { ADD_FAILURE() << "a code listener was copied"; });

    const auto clone = Instantiate(original->Object())->GetComponent<Banner>();
    // Runs the wired listeners on the clone: Add makes 5 + 10 = 15, and SetActive(false) hides the
    // clone's panel with its pin. The original keeps 5 and stays active.
    clone->onTouch(10);

    EXPECT_EQ(clone->rows.at(0).anchor->Object()->Path(), "Banner(Clone)/Panel/Pin");
    EXPECT_EQ(clone->other, original->other);
    EXPECT_EQ(clone->count, 15);
    EXPECT_EQ(original->count, 5);
    EXPECT_FALSE(clone->rows.at(0).anchor->Object()->IsActiveInHierarchy());
    EXPECT_TRUE(original->rows.at(0).anchor->Object()->IsActiveInHierarchy());
}

TEST_F(Templates, AChildMayBeACopyOfAnotherTemplateWithChanges) {
    const Ref<Paint> paint = CreateAsset<Paint>();
    // The callback answers every asset request with the same paint, so "red" needs no entry in
    // assets.
    const Ref<SceneObject> original = ReadTemplate(kBanner, "banner", [&](auto&&...) { return paint; });
    assets["banner"] = original;
    // The Banner entry changes the copied component and adds no second one. Its path "Left/Extra"
    // starts at the wall, whereas "Panel/Pin" was resolved inside the banner's own template.
    const Ref<SceneObject> wall = Spawn(R"({"name": "Wall", "children": [
        {"name": "Left", "template": "banner", "components": [{"Banner": {"count": 9, "other": "Left/Extra"}}],
         "children": [{"name": "Extra"}]}]})");

    const std::vector<Ref<Banner>> banners = wall->GetComponentsInChildren<Banner>();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_THAT(banners[0]->history, testing::EndsWith("restored created with 9"));
    EXPECT_EQ(banners[0]->rows.at(0).anchor->Object()->Path(), "Wall/Left/Panel/Pin");
    EXPECT_EQ(banners[0]->other->Path(), "Wall/Left/Extra");
    // The changes belong to the copy; the template still has its 5.
    EXPECT_EQ(original->GetComponent<Banner>()->count, 5);
    // A root cannot itself be a copy of another template.
    EXPECT_THROW(Spawn(R"({"name": "Root", "template": "banner"})"), ContentError);
}

TEST_F(Templates, AnErrorNamesTheFileAndThePlaceAndLeavesNothingBehind) {
    // Each pair is a component as JSON and the message expected after the file name and the path
    // "Root/Leaf". 3000000000 is a whole number but above 2147483647, the largest 32-bit int.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Poster": {}})", R"("Poster" is no registered type)"},
        {R"({"Banner": {"size": 1}})", R"(Banner has no field "size")"},
        {R"({"Banner": {"count": 1.5}})", "Banner.count: expected"},
        {R"({"Banner": {"count": 3000000000}})", "Banner.count: 3000000000 is out of range"},
        {R"({"Banner": {"side": "Top"}})", R"(Banner.side: "Top" is not one of Back, Left, Right)"},
        {R"({"Banner": {"rows": [{"anchor": "Gone"}]}})", R"(Banner.rows: Row.anchor: there is no object "Gone")"},
        {R"({"Banner": {"paint": "blue"}})", R"(Banner.paint: there is no asset "blue")"},
        {R"({"Banner": {"onTouch": [{"target": "", "method": "Wave"}]}})", R"(Banner.onTouch: "Root" has no method)"},
    };
    for (const auto& [component, message] : cases) {
        const std::string json =
            R"({"name": "Root", "children": [{"name": "Leaf", "components": [)" + component + "]}]}";
        EXPECT_THAT([&] { ReadTemplate(json, "a.template"); },
                    testing::ThrowsMessage<ContentError>(HasSubstr("a.template: Root/Leaf: " + message)));
        // Root and Leaf already existed when the component failed, so the reader has to take them
        // down again before the error leaves it.
        EXPECT_EQ(world.EntityCount(), 0u);
    }
    // A tool can catch this one, to say where the types of the game's own code come from.
    EXPECT_THROW(ReadTemplate(R"({"name": "Root", "children": [{"name": "Leaf", "components": [{"Poster": {}}]}]})",
                              "a.template"),
                 UnknownTypeError);
}

TEST_F(Templates, ANumberForAnEnumerationIsOneOfItsValuesOrACombinationOfItsFlags) {
    // Returns the banner of the template itself, without placing a copy in the world.
    const auto read = [&](const std::string& fields) {
        return ReadTemplate(R"({"name": "Root", "components": [{"Banner": {)" + fields + "}}]}", "a.template")
            ->GetComponent<Banner>();
    };
    EXPECT_EQ(read(R"("side": 7, "edges": 3)")->side, Banner::Side::Right);
    EXPECT_EQ(read(R"("edges": 3)")->edges, Banner::Edges::Top | Banner::Edges::Bottom);
    // No names are known beyond -1 to 62, so there a number is taken as it stands.
    EXPECT_EQ(read(R"("side": 100)")->side, Banner::Side(100));

    // 3 lies between the values of Side, and 4 has a bit that no edge owns. For a misspelt name
    // the list starts with the closest one, so "Rihgt" puts Right first.
    const std::pair<std::string, std::string> refused[] = {
        {R"("side": 3)", "Banner.side: 3 is not one of -1 (Back), 0 (Left), 7 (Right)"},
        {R"("edges": 4)", "Banner.edges: 4 is not one of 0 (None), 1 (Top), 2 (Bottom), nor a combination of them"},
        {R"("side": "Rihgt")", R"(Banner.side: "Rihgt" is not one of Right, Back, Left)"},
    };
    for (const auto& [fields, message] : refused)
        EXPECT_THAT([&] { read(fields); }, testing::ThrowsMessage<ContentError>(testing::EndsWith(message)));
}

TEST_F(Templates, AListenerIsBoundOnlyToAMethodThatTakesWhatItIsGiven) {
    const auto wire = [&](const std::string& listener) {
        ReadTemplate(R"({"name": "Root", "components": [{"Banner": {"onTouch": [)" + listener + "]}}]}", "a.template");
    };
    // Both fit: Add takes the event's int, and the constant true spares SetActive from it.
    wire(R"({"target": "", "method": "Add"}, {"target": "", "method": "SetActive", "argument": true})");
    // The three ways to miss: an event value of the wrong type, a constant of the wrong type, and
    // a constant for a method that takes none.
    const std::pair<std::string, std::string> refused[] = {
        {R"({"target": "", "method": "SetActive"})",
         R"(Banner.onTouch: the arguments do not fit the method "SetActive" of SceneObject on "Root": it takes )"
         "(bool), and the event hands over (int32)"},
        {R"({"target": "", "method": "Add", "argument": "many"})",
         "Banner.onTouch: the argument of Banner.Add: expected an integer"},
        {R"({"target": "", "method": "Clear", "argument": 1})",
         R"(Banner.onTouch: the arguments do not fit the method "Clear" of Banner on "Root": it takes (), and the )"
         "listener gives it one constant"},
    };
    for (const auto& [listener, message] : refused)
        EXPECT_THAT([&] { wire(listener); }, testing::ThrowsMessage<ContentError>(testing::EndsWith(message)));

    // What a call by name hands over is checked as it comes.
    const Ref<Banner> banner = Spawn(R"({"name": "Root", "components": [{"Banner": {}}]})")->GetComponent<Banner>();
    // The call gets a pointer to this value and a count of 1. Nothing was wired beforehand, so the
    // mismatch shows at the call, as a cast error and not as a content error.
    const std::any text = std::string("five");
    EXPECT_THAT(
        [&] {
            TypeOf<Banner>().FindMethod("Add")->Invoke(*banner, {&text, 1});
        },
        testing::ThrowsMessage<InvalidCastError>(
            R"(the arguments do not fit the method "Add" of Banner on "Root": it takes (int32), and the call )"
            "hands over (text)"));
}

TEST_F(Templates, ASimpleNameOfTwoTypesAsksForTheQualifiedName) {
    // From here on "Banner" alone fits two types. Qualified names leave out the outermost
    // namespace, and with them one object can carry both.
    TypeRegistry::Register<mygame::Banner>();
    EXPECT_THAT([&] { ReadTemplate(R"({"name": "Root", "components": [{"Banner": {}}]})", "a.template"); },
                testing::ThrowsMessage<ContentError>(
                    HasSubstr(R"(a.template: Root: "Banner" is ambiguous: engine.Banner, mygame.Banner)")));

    const Ref<SceneObject> root =
        ReadTemplate(R"({"name": "Root", "components": [{"mygame.Banner": {}}, {"engine.Banner": {}}]})", "a.template");
    EXPECT_TRUE(root->GetComponent<mygame::Banner>());
    EXPECT_TRUE(root->GetComponent<Banner>());
}

TEST_F(Templates, AFailingStepIsLoggedWithItsTypeItsObjectsPathAndItsName) {
    TypeRegistry::Register<Opener>();
    Spawn(R"({"name": "Hall", "children": [{"name": "Gate", "components": [{"Opener": {}}]}]})");
    // The failed OnCreate does not stop the component from getting its frame.
    world.Step(0.1f);
    // A copy is created under the name that it has until its instantiation returns.
    EXPECT_THAT(
        log.Exceptions(),
        ElementsAre(R"(engine.Opener.OnCreate of "Hall(Clone)/Gate": Null reference: the engine.SceneObject is )"
                    "not set",
                    R"(engine.Opener.OnFrame of "Hall/Gate": Null reference: the engine.SceneObject is not set)"));
    log.Clear();
}

TEST_F(Templates, UnusedAssetsGoOnceNothingOutsideRefersToThem) {
    Ref<Paint> paint = CreateAsset<Paint>();
    paint->undercoat = CreateAsset<Paint>();
    // Keeps a handle to a transform deep inside the template and none to its root. That alone must
    // hold the whole tree, the banner in it, its paint and the paint's undercoat.
    Ref<Transform> pin =
        ReadTemplate(kBanner, "a", [&](auto&&...) { return paint; })->GetTransform()->Find("Panel/Pin");
    paint = nullptr;
    const size_t loaded = world.EntityCount();
    // A template is never active, so the search has to include inactive objects. The history ends
    // after "restored " because a template is filled but not created.
    EXPECT_EQ(pin->GetComponentInParent<Banner>(Inactive::Include)->history, "restored ");

    world.ReleaseUnusedAssets();
    EXPECT_EQ(world.EntityCount(), loaded);

    // With the last outside handle gone, what is left refers only to itself and is released down
    // to zero entities.
    pin = nullptr;
    world.ReleaseUnusedAssets();
    EXPECT_EQ(world.EntityCount(), 0u);
}

}  // namespace
}  // namespace vokri::engine
