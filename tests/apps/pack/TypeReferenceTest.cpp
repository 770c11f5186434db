/*
 * Checks the text reference of registered types that TypeReference returns. Each test registers
 * the types, takes the whole reference as one string and cuts out the entry of one type by its
 * heading line, so that an expectation about Button cannot be met by a line of another type.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "apps/common/AllTypes.h"
#include "apps/pack/Pack.h"
#include "platform/base/Text.h"

namespace vokri::pack {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The lines of one type in the reference, its heading left out.
std::string EntryOf(const std::string& reference, std::string_view heading) {
    std::string entry;
    bool inside = false;
    for (const std::string& line : engine::SplitLines(reference)) {
        // A line without indent, an empty one included, is compared with the heading and so ends
        // the entry before it. An unknown heading gives an empty string.
        if (!line.starts_with(' '))
            inside = line == heading;
        else if (inside)
            entry += line + "\n";
    }
    return entry;
}

TEST(TypeReference, ListsEachTypeWithTheKindsOfItsMembersAndThoseOfItsBases) {
    RegisterAllTypes();
    const std::string reference = TypeReference();

    const std::string button = EntryOf(reference, "engine.Button (component)");
    EXPECT_THAT(button, HasSubstr("    field interactable: bool\n"));
    EXPECT_THAT(button, HasSubstr("    field targetGraphic: engine.Graphic\n"));
    EXPECT_THAT(button, HasSubstr("    field onClick: event()\n"));
    EXPECT_THAT(button, HasSubstr("    method SetInteractable(bool)\n"));
    EXPECT_THAT(button, HasSubstr("    method SetEnabled(bool)\n"));
    // An absence would also hold for an empty entry; the matches above show that Button's entry
    // was found.
    EXPECT_THAT(button, Not(HasSubstr("SetText")));
    EXPECT_THAT(EntryOf(reference, "engine.InputField (component)"),
                HasSubstr("    field onValueChanged: event(text)\n"));
    EXPECT_THAT(EntryOf(reference, "DudoDod.UIWidgetKit.ScrollView (component)"),
                HasSubstr("    field m_OnItemRender: event(int32, engine.Transform)\n"));

    // From the last of the libraries, so all of them are in.
    EXPECT_THAT(EntryOf(reference, "HotUpdateUtils.LoadDll (component)"),
                HasSubstr("    field hotfix: list of engine.AssetReference\n"));
    EXPECT_THAT(reference, HasSubstr("\nengine.TextAsset (asset)\n"));
}

TEST(TypeReference, DescribesTheEnumerationsAndRecordsThatMembersHoldOnce) {
    // Both tests register the types, so each can run alone, and a repeated registration in one
    // process must do no harm.
    RegisterAllTypes();
    const std::string reference = TypeReference();

    EXPECT_THAT(EntryOf(reference, "engine.Text (component)"), HasSubstr("    field alignment: engine.Alignment\n"));
    EXPECT_THAT(EntryOf(reference, "engine.Alignment (enumeration)"),
                testing::StartsWith("    value UpperLeft = 0\n    value UpperCenter = 1\n"));
    const std::string group = EntryOf(reference, "DudoDod.AnimationGroup (record)");
    EXPECT_THAT(group, HasSubstr("    field animationType: DudoDod.AnimationGroup.AnimationType\n"));
    EXPECT_THAT(group, HasSubstr("    field animations: list of DudoDod.AnimationMap or null\n"));
    EXPECT_THAT(EntryOf(reference, "DudoDod.AnimationMap (record)"), HasSubstr("    field animation: "));

    // Sorted, and each once, however many members hold it.
    std::vector<std::string> names;
    // Keeps the heading up to its first space: "engine.Button (component)" becomes
    // "engine.Button".
    for (const std::string& line : engine::SplitLines(reference))
        if (!line.empty() && !line.starts_with(' ')) names.push_back(line.substr(0, line.find(' ')));
    // Finds the first neighbours where the left name is greater than or equal to the right one;
    // finding none proves strictly rising order, which rules out duplicates too.
    EXPECT_TRUE(std::ranges::adjacent_find(names, std::greater_equal<>()) == names.end());
}

}  // namespace
}  // namespace vokri::pack
