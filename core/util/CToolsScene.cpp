#include <fmt/core.h>

#include "core/log/ColorUtil.h"
#include "core/log/ULog.h"
#include "core/util/CTools.h"
#include "platform/base/OrderedMap.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace vokri::CTools {

using namespace engine;

namespace {

/// One search by name, which tells its progress only when asked to.
struct Search {
    std::string_view name;
    bool logs;

    Ref<Transform> Anywhere() const {
        Tell(ColorUtil::YellowString, "trParent is null. name: {}", name);
        if (const Ref<SceneObject> found = SceneObject::Find(name)) return found->GetTransform();
        Tell(ColorUtil::RedString, "Failed! trParent: nil, name: {}", name);
        return nullptr;
    }

    Ref<Transform> Below(const Transform& parent) const {
        if (Ref<Transform> found = parent.Find(name)) return found;
        // A name that contains "/" is not found as a path.
        for (int i = 0; i < parent.ChildCount(); ++i)
            if (parent.Child(i)->Name() == name) return parent.Child(i);

        for (int i = 0; i < parent.ChildCount(); ++i) {
            const Ref<Transform> found = Below(*parent.Child(i));
            if (!found || found->Name() != name) continue;
            Tell(ColorUtil::YellowString, "Success! name: {}, parent: {}", name, parent.Name());
            return found;
        }
        Tell(ColorUtil::RedString, "Failed! name: {}, parent: {}", name, parent.Name());
        return nullptr;
    }

    template <class... Args>
    void Tell(std::string_view color, fmt::format_string<const Args&...> format, const Args&... args) const {
        if (logs) ULog::Log(ULog::_DEBUG, "CTools.FindTransform " + fmt::format(format, args...), color);
    }
};

}  // namespace

Ref<Transform> FindTransform(std::string_view name, const Ref<Transform>& trParent, bool bShowLog) {
    const Search search{name, bShowLog};
    return trParent ? search.Below(*trParent) : search.Anywhere();
}

Ref<SceneObject> FindSceneObject(std::string_view name, const Ref<SceneObject>& objParent, bool bShowLog) {
    const Ref<Transform> found = FindTransform(name, objParent ? objParent->GetTransform() : nullptr, bShowLog);
    return found ? found->Object() : nullptr;
}

std::vector<Ref<SceneObject>> FindSceneObjectAll(std::string_view name, const Ref<SceneObject>& objParent) {
    std::vector<Ref<SceneObject>> found;
    for (const Ref<Transform>& transform : objParent->GetComponentsInChildren<Transform>())
        if (transform->Name() == name) found.push_back(transform->Object());
    return found;
}

std::vector<Ref<Transform>> getChildList(const Ref<Transform>& root) {
    return root ? root->Children() : std::vector<Ref<Transform>>();
}

void ClearChildList(const Ref<Transform>& root) {
    for (const Ref<Transform>& child : getChildList(root)) Destroy(child->Object());
}

Ref<SceneObject> GetObjParent(const Ref<SceneObject>& go) {
    const Ref<Transform> parent = go ? go->GetTransform()->Parent() : nullptr;
    return parent ? parent->Object() : nullptr;
}

Ref<Transform> SetOnlyOneChildDoActive(const Ref<Transform>& parent, std::string_view childName, bool childActivce) {
    Ref<Transform> match;
    for (const Ref<Transform>& child : parent->Children()) {
        if (!child) continue;  // Destroyed by a sibling's enable or disable step.
        const bool named = child->Name() == childName;
        if (named) match = child;
        child->Object()->SetActive(named == childActivce);
    }
    return match;
}

void ChangeLayer(const Ref<Transform>& trans, std::string_view layerName) {
    ChangeLayer(trans, Layers::FromName(layerName));
}

void ChangeLayer(const Ref<Transform>& trans, int layer) {
    trans->Object()->SetLayer(layer);
    for (int i = 0; i < trans->ChildCount(); ++i) ChangeLayer(trans->Child(i), layer);
}

bool ObjIsNull(const Ref<Entity>& o) {
    return !o;
}

bool HasClass(std::string_view strClassName) {
    static TextMap<bool> m_dirHasClassCache;
    if (const auto known = m_dirHasClassCache.find(strClassName); known != m_dirHasClassCache.end())
        return known->second;
    const TypeInfo* type = TypeRegistry::Find(strClassName);
    return m_dirHasClassCache[std::string(strClassName)] = type && type->Name() == strClassName;
}

}  // namespace vokri::CTools
