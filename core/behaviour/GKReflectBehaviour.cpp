/*
 * Finds an engine type by its simple name and reaches its members through type information. A
 * member access first looks up the description, in a cache shared by all wrappers, and only then
 * asks `instance` for the component, so an unknown name creates nothing. Exceptions from the
 * member itself come out as `InvocationError`.
 */
#include "core/behaviour/GKReflectBehaviour.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "core/behaviour/RuntimeAssembly.h"
#include "platform/scene/World.h"

namespace vokri {

using namespace engine;

namespace {

template <class Member>
using Cache = std::map<std::pair<const TypeInfo*, std::string>, const Member*>;

// Separate caches, because a field and a property share the same key form. In one map, a cached
// property would answer a request for a field.
Cache<FieldInfo> s_dicFieldInfo;
Cache<FieldInfo> s_dicPropertyInfo;
Cache<MethodInfo> s_dicMethodInfo;

// Only hits are cached, so a name that is not found is searched for and logged on each request.
// `search` is not called for a null type, which lets the callers' lambdas dereference `m_baseType`
// unchecked.
template <class Member, class Search>
const Member* LookUp(Cache<Member>& cache, const TypeInfo* type, std::string_view name, Search search) {
    std::pair key(type, std::string(name));
    if (const auto cached = cache.find(key); cached != cache.end()) return cached->second;

    const Member* member = type ? search() : nullptr;
    if (member)
        cache.emplace(std::move(key), member);
    else
        Log::Error(fmt::format("Could not find method {}", name));
    return member;
}

// Fields and properties come from the same `FindField`; the flag tells them apart.
const FieldInfo* FindValue(const TypeInfo& type, std::string_view name, bool isProperty) {
    const FieldInfo* field = type.FindField(name);
    return field && field->isProperty == isProperty ? field : nullptr;
}

// Returns whatever `access` returns, including nothing. If the member `size` throws "bad index",
// the message is "size failed: bad index". Exceptions not derived from `std::exception` pass
// through unchanged.
template <class Access>
auto Wrapped(const std::string& member, Access access) {
    try {
        return access();
    } catch (const std::exception& error) {
        std::throw_with_nested(InvocationError(fmt::format("{} failed: {}", member, error.what())));
    }
}

}  // namespace

GKReflectBehaviour::GKReflectBehaviour(std::string_view baseTypeName) {
    const std::vector<const TypeInfo*> types = DudoDod::RuntimeAssembly::GetTypes();
    const auto found = std::ranges::find(types, baseTypeName, &TypeInfo::SimpleName);
    // Stays null when nothing matches; the look-ups and `instance` handle that.
    if (found != types.end()) m_baseType = *found;
}

Ref<Component> GKReflectBehaviour::instance() {
    if (m_instance) return m_instance;
    if (m_baseType && m_baseType->IsAsset()) throw InvalidCastError(m_baseType->Name() + " is not a component");

    // A holder may be left over from an attempt that gave no component. It goes before a new one
    // takes its place.
    DestroyInstance();
    if (m_baseType && m_baseType->IsCreatable()) {
        m_holder = SceneObject::CreateTemplate(m_baseType->SimpleName());
        m_instance = m_holder->AddComponent(*m_baseType);
    }
    if (!m_instance) Log::Error("Could not create editor !");
    return m_instance;
}

const FieldInfo* GKReflectBehaviour::GetFieldInfo(std::string_view fieldName) const {
    return LookUp(s_dicFieldInfo, m_baseType, fieldName, [&] { return FindValue(*m_baseType, fieldName, false); });
}

const FieldInfo* GKReflectBehaviour::GetPropertyInfo(std::string_view propertyName) const {
    return LookUp(s_dicPropertyInfo, m_baseType, propertyName,
                  [&] { return FindValue(*m_baseType, propertyName, true); });
}

const MethodInfo* GKReflectBehaviour::GetMethodInfo(std::string_view methodName) const {
    return LookUp(s_dicMethodInfo, m_baseType, methodName, [&] { return m_baseType->FindMethod(methodName); });
}

void GKReflectBehaviour::InvokeMethod(std::string_view methodName, const std::vector<std::any>& parameters) {
    const MethodInfo* method = GetMethodInfo(methodName);
    if (Entity* target = method ? instance().Get() : nullptr)
        Wrapped(method->name, [&] { method->Invoke(*target, parameters); });
}

void GKReflectBehaviour::OnDisable() {
    // The caches serve every wrapper, so the others have to search again after this one is
    // disabled.
    s_dicFieldInfo.clear();
    s_dicPropertyInfo.clear();
    s_dicMethodInfo.clear();
    DestroyInstance();
}

void GKReflectBehaviour::OnDestroy() {
    DestroyInstance();  // One may have been made while this component was disabled.
}

std::any GKReflectBehaviour::ValueOf(const FieldInfo* field) {
    const Entity* target = field ? instance().Get() : nullptr;
    return target ? Wrapped(field->name, [&] { return field->Get(target); }) : std::any();
}

// The component goes with its holder. `m_instance` is not reset here: `instance` relies on the
// reference reading as empty once its component is destroyed.
void GKReflectBehaviour::DestroyInstance() {
    DestroyImmediate(m_holder);
}

}  // namespace vokri
