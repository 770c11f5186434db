/*
 * Holds run-time descriptions of types and uses them to read objects from JSON, copy them and find
 * their methods by name. A description takes over its base's entries first; its own entries then
 * replace those of the same name or are appended. The registry lists the descriptions and finds
 * them by full or simple name.
 */
#include "platform/scene/TypeInfo.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/CallStack.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/io/Json.h"
#include "platform/scene/Type.h"

namespace vokri::engine {

std::string detail::QualifiedName(const std::type_info& type) {
    std::string name = Demangled(type.name());

    using Rewrite = std::pair<std::string_view, std::string_view>;
    // The order matters: the two prefixes contain "::" and would no longer match once it had
    // become a dot. "vokri::engine::Type" becomes "engine.Type".
    for (const auto& [from, to] : {Rewrite{"vokri::", ""}, Rewrite{"(anonymous namespace)::", ""}, Rewrite{"::", "."}})
        for (size_t at; (at = name.find(from)) != std::string::npos;) name.replace(at, from.size(), to);
    return name;
}

namespace {

/// Appends the member, or puts it in the place of an inherited one of the same name.
template <class Member>
void Override(std::vector<const Member*>& members, const Member* member) {
    // A replacement keeps the inherited entry's place, and with it the order in which CopyFields
    // runs.
    const auto inherited = std::ranges::find(members, member->name, &Member::name);
    if (inherited != members.end())
        *inherited = member;
    else
        members.push_back(member);
}

/// For a message about a field that is not among these.
std::string FieldList(const std::vector<const FieldInfo*>& fields, std::string_view missing) {
    std::vector<std::string> names;
    for (const FieldInfo* field : fields) names.push_back(field->name);
    return names.empty() ? "it has none" : "its fields are " + QuotedList(NearestFirst(missing, std::move(names)));
}

std::vector<const TypeInfo*>& Registered() {
    // Created on first use, so types can be registered during static initialization, and never
    // deleted, so the list outlasts other statics at exit.
    static auto* const types = new std::vector<const TypeInfo*>;
    return *types;
}

}  // namespace

void detail::ThrowNullReference(const std::type_info& type, bool wasSet) {
    throw NullReferenceError(
        fmt::format("Null reference: the {} {}", QualifiedName(type), wasSet ? "has been destroyed" : "is not set"));
}

void detail::ThrowInvalidCast(const Entity& entity, const std::type_info& wanted) {
    throw InvalidCastError(fmt::format("Invalid cast: \"{}\" is a {}, not a {}", entity.Name(), entity.GetType().Name(),
                                       QualifiedName(wanted)));
}

void detail::ThrowArgumentsDoNotFit(const MethodInfo& method, const Entity& target, std::string_view source) {
    throw InvalidCastError(
        fmt::format("the arguments do not fit the method \"{}\" of {} on \"{}\": it takes {}, and {}", method.name,
                    target.GetType().SimpleName(), target.Name(), Signature("", method.Parameters()).name, source));
}

TypeInfo::TypeInfo(const std::type_info& type, Matcher matcher)
    : m_name(detail::QualifiedName(type)), m_matcher(matcher) {
    // Looks for the last dot before any template arguments: "engine.Foo<engine.Bar>" gives
    // "Foo<engine.Bar>". Without a dot, npos + 1 wraps to 0 and the whole name stays.
    m_simpleName = m_name.substr(m_name.rfind('.', m_name.find('<')) + 1);
}

void TypeInfo::Inherit(const TypeInfo& base) {
    // Assigns rather than merges, so entries added earlier would be lost. The pointers still refer
    // to entries that the base owns, so the base description must outlive this one; TypeOf never
    // deletes its own.
    m_fields = base.m_fields;
    m_methods = base.m_methods;
    m_required = base.m_required;
    m_exclusive = base.m_exclusive;
}

void TypeInfo::Add(FieldInfo* field) {
    // m_ownFields takes ownership, while m_fields holds plain pointers to own and inherited fields
    // alike.
    Override(m_fields, m_ownFields.emplace_back(field).get());
}

void TypeInfo::Add(MethodInfo* method) {
    Override(m_methods, m_ownMethods.emplace_back(method).get());
}

void TypeInfo::SetFormerName(std::string_view name) {
    // Applies to the last field that this type itself added, so there must be one.
    m_ownFields.back()->formerName = name;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    auto found = std::ranges::find(m_fields, name, &FieldInfo::name);
    // Current names win over former ones. An empty name skips this search, as it would match a
    // field that has no former name.
    if (found == m_fields.end() && !name.empty()) found = std::ranges::find(m_fields, name, &FieldInfo::formerName);
    return found != m_fields.end() ? *found : nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    const auto found = std::ranges::find(m_methods, name, &MethodInfo::name);
    return found != m_methods.end() ? *found : nullptr;
}

void TypeInfo::ReadFields(void* object, const Json& fields, ContentReader& reader) const {
    if (!fields.IsObject()) throw ContentError(fmt::format("expected an object with the fields of {}", m_simpleName));
    // Follows the order of the keys in the JSON. Fields without a key keep their values, and those
    // read before a failure stay changed.
    for (const auto& [key, value] : fields.AsObject()) {
        const FieldInfo* field = FindField(key);
        if (!field)
            throw ContentError(fmt::format("{} has no field \"{}\"; {}", m_simpleName, key, FieldList(m_fields, key)));
        try {
            field->Read(object, value, reader);
        } catch (const std::exception& error) {
            // Whatever standard exception a read or a setter throws leaves here as a ContentError
            // that names the type and the key.
            throw ContentError(fmt::format("{}.{}: {}", m_simpleName, key, error.what()));
        }
    }
}

void TypeInfo::CopyFields(void* object, const void* original, const CloneMap& clones) const {
    // Both pointers must refer to objects of this type, as the fields cast them back without a
    // check.
    for (const FieldInfo* field : m_fields) field->Copy(object, original, clones);
}

void TypeRegistry::Add(const TypeInfo& type) {
    // Compares addresses, not names, so a second description of the same name is listed too.
    if (std::ranges::find(All(), &type) == All().end()) Registered().push_back(&type);
}

const std::vector<const TypeInfo*>& TypeRegistry::All() {
    return Registered();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const std::vector<const TypeInfo*> candidates = Candidates(name);
    // An ambiguous simple name gives null just as an unknown one does; Candidates tells them
    // apart.
    return candidates.size() == 1 ? candidates.front() : nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::Candidates(std::string_view name) {
    std::vector<const TypeInfo*> candidates;
    // Goes from the latest back, so that the latest of several types with one full name is found
    // first. A full match discards the simple matches gathered so far: with "a.Door" and "b.Door"
    // listed, "Door" gives both but "b.Door" only one.
    for (auto type = All().rbegin(); type != All().rend(); ++type) {
        if ((*type)->Name() == name) return {*type};
        // A module that repeats a type gives one candidate, its latest.
        if ((*type)->SimpleName() == name &&
            std::ranges::find(candidates, (*type)->Name(), &TypeInfo::Name) == candidates.end())
            candidates.push_back(*type);
    }
    // Back to the order of registration.
    std::ranges::reverse(candidates);
    return candidates;
}

}  // namespace vokri::engine
