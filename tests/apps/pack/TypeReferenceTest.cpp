#include <gmock/gmock.h>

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
        if (!line.starts_with(' '))
            inside = line == heading;
        else if (inside)
            entry += line + "\n";
    }
    return entry;
}

TEST(TypeReference, ListsEachTypeWithTheFieldsAndMethodsOfItsBasesToo) {
    RegisterAllTypes();
    const std::string reference = TypeReference();

    const std::string button = EntryOf(reference, "engine.Button (component)");
    EXPECT_THAT(button, HasSubstr("    field onClick\n"));
    EXPECT_THAT(button, HasSubstr("    field interactable\n"));
    EXPECT_THAT(button, HasSubstr("    method SetInteractable(1 parameter)\n"));
    EXPECT_THAT(button, HasSubstr("    method SetEnabled(1 parameter)\n"));
    EXPECT_THAT(button, Not(HasSubstr("SetText")));

    // From the last of the libraries, so all of them are in.
    EXPECT_THAT(EntryOf(reference, "HotUpdateUtils.LoadDll (component)"), HasSubstr("    field gameMain\n"));
    EXPECT_THAT(reference, HasSubstr("\nengine.TextAsset (asset)\n"));
}

}  // namespace
}  // namespace vokri::pack
