/*
 * Answers lookups by key from a map that is filled from the entry list when the component is
 * restored. Lookups never read the list itself, so a later change to it shows up only after the
 * next restore.
 */
#include "scenekit/tools/ReferenceCollector.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace vokri::DudoDod {
using namespace engine;

void ReferenceCollectorData::Describe(Type<ReferenceCollectorData>& type) {
    type.Field("key", &ReferenceCollectorData::key).Field("gameObject", &ReferenceCollectorData::gameObject);
}

void ReferenceCollector::Describe(Type<ReferenceCollector>& type) {
    type.Base<GKBehaviour>()
        .Field("m_listReference", &ReferenceCollector::m_listReference)
        .Method("SortReference", &ReferenceCollector::SortReference);
}

// Tests a child, then everything below it, before the next sibling, so a deep match under the
// first child beats a direct second child. The parent's own name is not tested, and the parent
// must not be empty.
Ref<Transform> ReferenceCollector::FindChild(const Ref<Transform>& parent, std::string_view findName) {
    for (int i = 0; i < parent->ChildCount(); ++i) {
        const Ref<Transform> child = parent->Child(i);
        if (child->Name() == findName) return child;
        if (const Ref<Transform> found = FindChild(child, findName)) return found;
    }
    return nullptr;
}

Ref<Entity> ReferenceCollector::GetObject(std::string_view key) const {
    const auto found = m_dictObject.find(key);
    return found == m_dictObject.end() ? nullptr : found->second;
}

Ref<Component> ReferenceCollector::GetComponent(std::string_view key, const TypeInfo& type) const {
    const Ref<SceneObject> object = GetObject(key).As<SceneObject>();
    return object ? object->GetComponent(type) : nullptr;
}

void ReferenceCollector::SortReference() {
    // Stable, so that the same duplicate still wins in a clone.
    std::stable_sort(m_listReference.begin(), m_listReference.end(), ReferenceCollectorDataComparer());
}

void ReferenceCollector::OnRestored() {
    m_dictObject.clear();
    // `try_emplace` keeps what is there, so the first of two equal keys wins. An entry with an
    // empty reference takes its key too, and a later duplicate does not fill it.
    for (const auto& [key, entity] : m_listReference) m_dictObject.try_emplace(key, entity);
}

}  // namespace vokri::DudoDod
