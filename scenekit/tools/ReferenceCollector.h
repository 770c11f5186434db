#pragma once

#include "core/behaviour/GKBehaviour.h"
#include "platform/base/OrderedMap.h"

namespace vokri::DudoDod {

/// One named reference.
struct ReferenceCollectorData {
    static void Describe(engine::Type<ReferenceCollectorData>& type);

    std::string key;
    Ref<engine::Entity> gameObject;  ///< A scene object, a component or an asset.
};

/// Orders entries by the bytes of their keys, so upper case comes first.
struct ReferenceCollectorDataComparer {
    bool operator()(const ReferenceCollectorData& a, const ReferenceCollectorData& b) const { return a.key < b.key; }
};

/// Hands the game logic the references that content has named, sparing it a search of the tree.
/// An unknown key gives an empty handle. Of entries with the same key, the first counts.
class ReferenceCollector : public GKBehaviour {
public:
    static void Describe(engine::Type<ReferenceCollector>& type);

    /// The first descendant with that name, depth first.
    static Ref<engine::Transform> FindChild(const Ref<engine::Transform>& parent, std::string_view findName);

    Ref<engine::Entity> GetObject(std::string_view key) const;
    /// The type is not checked.
    Ref<engine::Entity> Get(std::string_view key, const engine::TypeInfo& /*type*/) const { return GetObject(key); }
    /// Throws `InvalidCastError` when the key names something that is not a `T`.
    template <class T>
    Ref<T> Get(std::string_view key) const {
        return GetObject(key).template Cast<T>();
    }

    using GKBehaviour::GetComponent;
    /// A component of the scene object that the key names; empty when it names anything else.
    Ref<Component> GetComponent(std::string_view key, const engine::TypeInfo& type) const;
    template <class T>
    Ref<T> GetComponent(std::string_view key) const {
        return GetComponent(key, engine::TypeOf<T>()).template Cast<T>();
    }

    /// True even when what the key named is gone.
    bool HasReference(std::string_view key) const { return m_dictObject.contains(key); }
    bool HasObject(std::string_view key) const { return static_cast<bool>(GetObject(key)); }

    const std::vector<ReferenceCollectorData>& references() const { return m_listReference; }
    /// Changes the order of the list, and no answer.
    void SortReference();

protected:
    void OnRestored() override;

private:
    std::vector<ReferenceCollectorData> m_listReference;
    TextMap<Ref<engine::Entity>> m_dictObject;
};

}  // namespace vokri::DudoDod
