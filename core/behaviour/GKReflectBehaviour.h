#pragma once

#include <stdexcept>

#include "platform/scene/Component.h"

namespace vokri {

/// A member that was reached by name has thrown. Its own exception is nested in this one.
struct InvocationError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The base of tools that wrap one of the engine's component types and reach its described members by name.
/// A member that is missing, like any member while there is no such type, is logged and gives an empty result.
class GKReflectBehaviour : public engine::Component {
public:
    /// Null when the engine has no type of that name.
    const engine::TypeInfo* baseType() const { return m_baseType; }

    /// The wrapped component, made on first use and destroyed when this one is disabled. It lies outside every scene,
    /// so none of its steps ever runs. Throws `InvalidCastError` when the type is an asset.
    Ref<Component> instance();

    const engine::FieldInfo* GetFieldInfo(std::string_view fieldName) const;
    const engine::FieldInfo* GetPropertyInfo(std::string_view propertyName) const;
    const engine::MethodInfo* GetMethodInfo(std::string_view methodName) const;

    std::any GetFieldValue(std::string_view fieldName) { return ValueOf(GetFieldInfo(fieldName)); }
    std::any GetPropertyValue(std::string_view propertyName) { return ValueOf(GetPropertyInfo(propertyName)); }

    // Empty also for a value that is not a `T`.
    template <class T>
    std::optional<T> GetFieldValue(std::string_view fieldName) {
        return Unbox<T>(GetFieldValue(fieldName));
    }
    template <class T>
    std::optional<T> GetPropertyValue(std::string_view propertyName) {
        return Unbox<T>(GetPropertyValue(propertyName));
    }

    void InvokeMethod(std::string_view methodName, const std::vector<std::any>& parameters = {});

protected:
    /// `baseTypeName` is without its namespace.
    explicit GKReflectBehaviour(std::string_view baseTypeName);

    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class T>
    static std::optional<T> Unbox(const std::any& value) {
        const T* typed = std::any_cast<T>(&value);
        return typed ? std::optional<T>(*typed) : std::nullopt;
    }

    std::any ValueOf(const engine::FieldInfo* field);
    void DestroyInstance();

    const engine::TypeInfo* m_baseType = nullptr;
    Ref<engine::SceneObject> m_holder;
    Ref<Component> m_instance;
};

}  // namespace vokri
