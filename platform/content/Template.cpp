/*
 * Turns JSON into trees of scene objects, or fills the fields of a single asset. `Build` walks the
 * objects depth first, creates them with their components and queues each component with its JSON
 * fields. Once the whole tree stands, the queue is worked off, and the reader itself is passed
 * along to resolve references. `Located` wraps the reading, so that a failure at either stage
 * removes the roots made so far. `m_place` follows the object at work, for the error message.
 */
#include "platform/content/Template.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/io/Json.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

void RequireKeys(const Json& object, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.AsObject())
        if (std::ranges::find(known, key) == known.end()) throw ContentError(fmt::format("unknown key \"{}\"", key));
}

const Json::Array& ItemsOf(const Json& object, std::string_view key) {
    // Static, because the function returns a reference, and a missing list needs an empty one that
    // outlives the call.
    static const Json::Array kNone;
    const Json* items = object.Find(key);
    return items ? items->AsArray() : kNone;
}

// Accepts a name only if exactly one registered type answers to it. Several candidates are listed
// by their own names, so that the author can pick one.
const TypeInfo& TypeNamed(const std::string& name) {
    const std::vector<const TypeInfo*> candidates = TypeRegistry::Candidates(name);
    if (candidates.size() == 1) return *candidates.front();
    if (candidates.empty())
        throw UnknownTypeError(fmt::format("\"{}\" is no registered type, or needs its namespace", name));

    std::vector<std::string> names;
    for (const TypeInfo* type : candidates) names.push_back(type->Name());
    throw ContentError(
        fmt::format("\"{}\" is ambiguous: {}; write the qualified name of the one meant", name, Join(names, ", ")));
}

int ReadLayer(const Json& json) {
    if (!json.IsString()) return static_cast<int>(detail::ReadInteger(json, 0, 31));
    const int layer = Layers::FromName(json.AsString());
    if (layer < 0) throw ContentError(fmt::format("unknown layer \"{}\"", json.AsString()));
    return layer;
}

/// Reads one file in two passes: first every object and component, then the fields, which may refer to any of them.
class TreeReader final : public ContentReader {
public:
    TreeReader(std::string_view fileName, const AssetResolver& assets) : m_fileName(fileName), m_assets(assets) {}

    std::vector<Ref<SceneObject>> Read(std::string_view text, bool isScene) {
        m_isScene = isScene;
        Located([&] {
            const Json document = Json::Parse(text);
            if (isScene) {
                RequireKeys(document, {"objects"});
                for (const Json& root : ItemsOf(document, "objects")) Build(root, nullptr);
            } else {
                Build(document, nullptr);
            }
            // The queued field pointers point into `document`, so this pass must end before the
            // lambda does.
            for (const auto& [component, fields] : m_components) {
                m_place = component->Object();
                ReadFields(*component, *fields);
            }
        });
        // Reached only when all fields were read, since `Located` throws otherwise.
        for (const Ref<SceneObject>& root : m_roots) FinishRestoring(root);
        return m_roots;
    }

    void ReadFields(Entity& entity, const Json& fields) { entity.GetType().ReadFields(&entity, fields, *this); }

    /// Runs `read`; when it fails, destroys what was built and says where it failed.
    template <class Action>
    void Located(Action read) {
        try {
            read();
        } catch (const std::exception& error) {
            // Taken before the roots are destroyed, for the path comes from an object among them.
            const std::string place = m_place ? m_place->Path() + ": " : "";
            for (const Ref<SceneObject>& root : m_roots) DestroyImmediate(root);
            std::string message = fmt::format("{}: {}{}", m_fileName, place, error.what());
            // The kind of this error survives the rewording, so that callers can still catch it
            // apart; other exceptions, whatever their type, become a plain `ContentError`.
            if (dynamic_cast<const UnknownTypeError*>(&error)) throw UnknownTypeError(std::move(message));
            throw ContentError(std::move(message));
        }
    }

    Ref<Entity> Resolve(const Json& reference, const TypeInfo& wanted) override {
        if (reference.IsNull()) return nullptr;
        // A bare string is short for an object with one key: "Panel" becomes {"asset": "Panel"}
        // where an asset type is wanted, else {"object": "Panel"}, and is then resolved again.
        if (reference.IsString()) return Resolve(Json().Set(wanted.IsAsset() ? "asset" : "object", reference), wanted);

        RequireKeys(reference, {"asset", "object", "component"});
        Ref<Entity> found;
        if (const Json* asset = reference.Find("asset"))
            found = LoadAsset(asset->AsString(), wanted);
        else if (const Json* object = reference.Find("object"))
            found = FindObject(object->AsString());
        else
            throw ContentError("a reference needs \"object\" or \"asset\"");

        // Kept for the message below, as `found` may be empty by then.
        const std::string name = found->Name();
        const Json* component = reference.Find("component");
        const TypeInfo& type = component ? TypeNamed(component->AsString()) : wanted;
        // An object that is not itself of the type stands for its component of that type. With a
        // "component" key the named type is searched for instead of the wanted one, but what it
        // finds must still match `wanted`.
        if (const auto object = found.As<SceneObject>(); object && !type.Matches(*object))
            found = object->GetComponent(type);
        if (!found || !wanted.Matches(*found))
            throw ContentError(fmt::format("\"{}\" has no {}", name, (found ? wanted : type).SimpleName()));
        return found;
    }

private:
    void Build(const Json& json, const Ref<SceneObject>& parent) {
        // Until the object exists, errors name its parent; for a root there is no place to name
        // yet.
        m_place = parent;
        const Json* name = json.Find("name");
        if (!name) throw ContentError("an object needs a \"name\"");
        const Ref<SceneObject> object = Create(name->AsString(), json.Find("template"), parent);
        m_place = object;

        // Checked only now, so that an unknown key is reported under the path of the object that
        // holds it.
        RequireKeys(json, {"name", "template", "active", "layer", "tag", "components", "children"});
        if (const Json* active = json.Find("active")) object->SetActive(active->AsBool());
        if (const Json* tag = json.Find("tag")) object->SetTag(tag->AsString());
        const Json* layer = json.Find("layer");
        // This runs for a copied child too: without a "layer" key it takes its parent's layer, not
        // the one that its template set.
        object->SetLayer(layer ? ReadLayer(*layer) : parent ? parent->Layer() : 0);

        // Entries from this index on belong to this object, because its children are built only
        // after its own components are queued.
        const size_t firstOwn = m_components.size();
        for (const Json& component : ItemsOf(json, "components")) AddComponent(*object, component, firstOwn);
        for (const Json& child : ItemsOf(json, "children")) Build(child, object);
    }

    Ref<SceneObject> Create(const std::string& name, const Json* original, const Ref<SceneObject>& parent) {
        if (!parent) {
            if (original) throw ContentError("only a child can be a copy of a template");
            // Recorded as soon as it exists, so that a later failure finds it and can destroy it.
            return m_roots.emplace_back(SceneObject::CreateTemplate(name));
        }
        if (!original) return SceneObject::Create(name, parent->GetTransform());

        // Below a dormant parent the copy stays dormant too.
        const Ref<SceneObject> copy = Instantiate(
            LoadAsset(original->AsString(), TypeOf<SceneObject>()).Cast<SceneObject>(), parent->GetTransform());
        copy->SetName(name);
        return copy;
    }

    void AddComponent(SceneObject& object, const Json& json, size_t firstOwn) {
        if (json.AsObject().size() != 1) throw ContentError("a component is written as {\"Type\": {fields}}");
        const auto& [typeName, fields] = json.AsObject().front();
        const TypeInfo& type = TypeNamed(typeName);

        // The transform is there before its entry is read; so is what was copied, or what an earlier entry required.
        Ref<Component> component = object.GetComponent(type);
        const auto own = std::span(m_components).subspan(firstOwn);
        // Each entry claims a component of its own. If a copy brings one Banner, the first
        // "Banner" entry changes that one, and a second entry finds it claimed and adds another. A
        // component whose type is not exactly the named one is left alone too.
        if (!component || &component->GetType() != &type || std::ranges::count(own, component, &Entry::first) > 0)
            component = object.AddComponent(type);
        m_components.emplace_back(component, &fields);
    }

    // In a scene the first part of the path names the root: "Main/Panel/Icon" looks for
    // "Panel/Icon" below "Main". In a template the path starts below the single root. Scene roots
    // may share a name; they are tried in order until one has the path.
    Ref<SceneObject> FindObject(std::string_view path) const {
        const std::string_view first = m_isScene ? path.substr(0, path.find('/')) : "";
        // For "Main" alone, 5 is held to the length 4, which leaves an empty rest; `substr` would
        // throw on a start past the end.
        const std::string_view rest = m_isScene ? path.substr(std::min(first.size() + 1, path.size())) : path;
        for (const Ref<SceneObject>& root : m_roots)
            if (!m_isScene || root->Name() == first)
                if (const Ref<Transform> found = root->GetTransform()->Find(rest)) return found->Object();
        throw ContentError(fmt::format("there is no object \"{}\"", path));
    }

    Ref<Entity> LoadAsset(const std::string& path, const TypeInfo& wanted) const {
        // A component is not an asset, so its template is loaded instead and `Resolve` takes the
        // component from it. A plain `Entity` may be either, so that wish is passed on unchanged.
        const bool asWanted = wanted.IsAsset() || &wanted == &TypeOf<Entity>();
        const Ref<Entity> asset = m_assets ? m_assets(path, asWanted ? wanted : TypeOf<SceneObject>()) : nullptr;
        if (!asset) throw ContentError(fmt::format("there is no asset \"{}\"", path));
        return asset;
    }

    using Entry = std::pair<Ref<Component>, const Json*>;

    std::string_view m_fileName;
    // Only a reference, so the resolver must outlive the reader.
    const AssetResolver& m_assets;
    bool m_isScene = false;
    std::vector<Ref<SceneObject>> m_roots;
    std::vector<Entry> m_components;
    Ref<SceneObject> m_place;
};

}  // namespace

Ref<SceneObject> ReadTemplate(std::string_view json, std::string_view fileName, const AssetResolver& assets) {
    // `Build` adds one root for a template or throws, so `front` has an element here.
    return TreeReader(fileName, assets).Read(json, false).front();
}

std::vector<Ref<SceneObject>> ReadScene(std::string_view json, std::string_view fileName, const AssetResolver& assets) {
    return TreeReader(fileName, assets).Read(json, true);
}

void ReadAssetFields(Entity& asset, const Json& fields, std::string_view fileName, const AssetResolver& assets) {
    TreeReader reader(fileName, assets);
    // No objects are built here, so an error names the file without a place, and an "object"
    // reference finds nothing and throws.
    reader.Located([&] { reader.ReadFields(asset, fields); });
}

}  // namespace vokri::engine
