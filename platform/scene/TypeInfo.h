#pragma once

#include <any>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/EnumName.h"
#include "platform/scene/Ref.h"

namespace vokri::engine {

class CloneMap;
class Component;
class ContentReader;
class Json;
class TypeInfo;

/// A kind of value, as the reference of content shows it.
struct ValueInfo {
    struct Enumeration {
        std::string name;
        std::span<const Enumerator> enumerators;
    };

    std::string name;  ///< "float", "text", "engine.Sprite", "list of Vector3", "event(int32)"...
    // The named kinds that it is or holds, which the reference describes on their own.
    std::vector<Enumeration> enumerations;
    std::vector<const TypeInfo*> records;
};

/// One value that content may set. `object` points at the `Entity`, or at the record for a type that is not one.
class FieldInfo {
public:
    explicit FieldInfo(std::string_view name) : name(name) {}
    virtual ~FieldInfo() = default;

    virtual void Read(void* object, const Json& json, ContentReader& reader) const = 0;
    virtual void Copy(void* object, const void* original, const CloneMap& clones) const = 0;
    /// Empty for events and records.
    virtual std::any Get(const void* object) const = 0;
    /// The kind of value that content gives it.
    virtual ValueInfo Value() const = 0;

    std::string name;
    std::string formerName;  ///< A key that older content still uses.
    bool isProperty = false;
};

/// One method that content, the host or a tool may call by name.
class MethodInfo {
public:
    MethodInfo(std::string_view name, size_t parameterCount) : name(name), parameterCount(parameterCount) {}
    virtual ~MethodInfo() = default;

    /// Drops the result and ignores surplus arguments. Missing or mistyped ones throw `InvalidCastError`.
    /// Text is passed as `std::string`.
    virtual void Invoke(Entity& target, std::span<const std::any> arguments) const = 0;
    /// Whether `Invoke` takes arguments of exactly these types, surplus ones ignored.
    virtual bool Takes(std::span<const std::type_info* const> arguments) const = 0;
    /// Reads a constant that content gives for the only parameter. Empty when it has not one parameter of a plain kind.
    virtual std::any ReadArgument(const Json& json, ContentReader& reader) const = 0;
    /// The kinds of value of its parameters, in order.
    virtual std::vector<ValueInfo> Parameters() const = 0;

    std::string name;
    size_t parameterCount;
};

/// The steps that cost time in every frame, as bits.
enum FrameSteps : uint8_t { kFixedStep = 1, kFrameStep = 2, kLateStep = 4 };

/// What is known of a type at run time. There is one for each type, made by `TypeOf` and never destroyed.
class TypeInfo {
public:
    using Matcher = bool (*)(const Entity&);
    using Lazy = const TypeInfo& (*)();

    /// With dots and without the root namespace: "DudoDod.Tweener", "engine.Image".
    const std::string& Name() const { return m_name; }
    const std::string& SimpleName() const { return m_simpleName; }

    /// Whether the entity is of this type, derives from it or implements it.
    bool Matches(const Entity& entity) const { return m_matcher(entity); }
    bool IsAsset() const { return m_isAsset; }
    /// Whether it is a component type that `AddComponent` can construct.
    bool IsCreatable() const { return m_create != nullptr; }

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    /// Those of its bases first; one that it describes again keeps the place of the base's.
    const std::vector<const FieldInfo*>& Fields() const { return m_fields; }
    const std::vector<const MethodInfo*>& Methods() const { return m_methods; }

    /// Sets the fields that a JSON object names. An unknown key or a bad value throws `ContentError`.
    void ReadFields(void* object, const Json& fields, ContentReader& reader) const;
    void CopyFields(void* object, const void* original, const CloneMap& clones) const;

protected:
    TypeInfo(const std::type_info& type, Matcher matcher);

    void Inherit(const TypeInfo& base);
    void Add(FieldInfo* field);
    void Add(MethodInfo* method);
    void SetFormerName(std::string_view name);

    bool m_isAsset = false;
    uint8_t m_steps = 0;
    Component* (*m_create)() = nullptr;
    std::vector<Lazy> m_required;
    const TypeInfo* m_exclusive = nullptr;  ///< This type or a base, if an object may have only one of it.

private:
    friend class Component;
    friend class SceneObject;

    std::string m_name;
    std::string m_simpleName;
    Matcher m_matcher;
    std::vector<const FieldInfo*> m_fields;
    std::vector<const MethodInfo*> m_methods;
    std::vector<std::unique_ptr<FieldInfo>> m_ownFields;
    std::vector<std::unique_ptr<MethodInfo>> m_ownMethods;
};

template <class T>
const TypeInfo& TypeOf();

namespace detail {
/// With dots and without the root namespace, as `TypeInfo::Name` gives it.
std::string QualifiedName(const std::type_info& type);

/// Says of a method that the arguments that `source` gives do not fit it: which method of which object, the kinds
/// of its parameters, and then `source`, such as "the event hands over (int32)".
[[noreturn]] void ThrowArgumentsDoNotFit(const MethodInfo& method, const Entity& target, std::string_view source);
}  // namespace detail

/// The types that can be found by name.
namespace TypeRegistry {

/// Harmless to repeat.
void Add(const TypeInfo& type);

template <class... Types>
void Register() {
    (Add(TypeOf<Types>()), ...);
}

/// In the order of registration.
const std::vector<const TypeInfo*>& All();

/// The type with this qualified name (the latest, should a code module repeat one), else the only type with this
/// simple name, else null.
const TypeInfo* Find(std::string_view name);

/// What `Find` chooses from: the one type of that qualified name, else each type of that simple name, in the order
/// of registration. Two or more mean that content has to write the qualified name.
std::vector<const TypeInfo*> Candidates(std::string_view name);

}  // namespace TypeRegistry

}  // namespace vokri::engine
