#include <fmt/core.h>

#include <algorithm>

#include "apps/pack/Pack.h"
#include "platform/scene/TypeInfo.h"

namespace vokri::pack {

using namespace engine;

namespace {

std::string_view KindOf(const TypeInfo& type) {
    if (type.IsCreatable()) return " (component)";
    if (type.IsAsset()) return " (asset)";
    return "";
}

std::string Parameters(size_t count) {
    if (count == 0) return "()";
    return fmt::format("({} {})", count, count == 1 ? "parameter" : "parameters");
}

}  // namespace

std::string TypeReference() {
    std::vector<const TypeInfo*> types = TypeRegistry::All();
    std::ranges::stable_sort(types, {}, &TypeInfo::Name);
    std::string reference;
    for (const TypeInfo* type : types) {
        reference += fmt::format("{}{}\n", type->Name(), KindOf(*type));
        for (const FieldInfo* field : type->Fields()) reference += fmt::format("    field {}\n", field->name);
        for (const MethodInfo* method : type->Methods())
            reference += fmt::format("    method {}{}\n", method->name, Parameters(method->parameterCount));
    }
    return reference;
}

}  // namespace vokri::pack
