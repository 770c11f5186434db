/*
 * Writes the types that content may name as one text. `TypeReference` hands each registered type
 * to a `Reference`, which follows its fields and methods to the enumerations and records they
 * hold, and from those records onward. The entries lie in a map by name, which sorts them and lets
 * each name be described once.
 */
#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "apps/pack/Pack.h"
#include "platform/scene/Codec.h"

namespace vokri::pack {

using namespace engine;

namespace {

std::string_view KindOf(const TypeInfo& type) {
    if (type.IsCreatable()) return " (component)";
    if (type.IsAsset()) return " (asset)";
    return "";
}

/// The entries of the reference by name, each with its lines. Kinds that a member holds get entries of their own.
class Reference {
public:
    void AddType(const TypeInfo& type, std::string_view kind) {
        std::string& entry = m_entries[type.Name()];
        if (!entry.empty()) return;
        // Set before the members are walked, since an entry that is not empty counts as known: a
        // record that holds itself thus ends the recursion instead of repeating it. `entry` stays
        // valid while `AddHeld` adds others, as a std::map does not move its elements.
        entry = fmt::format("{}{}\n", type.Name(), kind);
        for (const FieldInfo* field : type.Fields()) {
            const ValueInfo value = field->Value();
            entry += fmt::format("    field {}: {}\n", field->name, value.name);
            AddHeld(value);
        }
        for (const MethodInfo* method : type.Methods()) {
            const ValueInfo signature = detail::Signature(method->name, method->Parameters());
            entry += fmt::format("    method {}\n", signature.name);
            AddHeld(signature);
        }
    }

    std::string Text() const {
        std::string text;
        for (const auto& [name, entry] : m_entries) text += entry;
        return text;
    }

private:
    void AddHeld(const ValueInfo& value) {
        for (const ValueInfo::Enumeration& enumeration : value.enumerations) {
            std::string& entry = m_entries[enumeration.name];
            if (!entry.empty()) continue;
            entry = enumeration.name + " (enumeration)\n";
            for (const Enumerator& enumerator : enumeration.enumerators)
                entry += fmt::format("    value {} = {}\n", enumerator.name, enumerator.value);
        }
        for (const TypeInfo* record : value.records) AddType(*record, " (record)");
    }

    std::map<std::string, std::string> m_entries;
};

}  // namespace

std::string TypeReference() {
    Reference reference;
    for (const TypeInfo* type : TypeRegistry::All()) reference.AddType(*type, KindOf(*type));
    return reference.Text();
}

}  // namespace vokri::pack
