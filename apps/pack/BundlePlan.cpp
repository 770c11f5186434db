/*
 * The constructor walks the folder once, puts each file into the bundle of its lower-case folder
 * and notes which bundles its JSON refers to. The other methods only read that plan, but `Build`
 * reads the files again, so they must stay in place until then. `CheckAsTheAppWould` builds all
 * bundles in memory and loads their templates and scenes.
 */
#include "apps/pack/BundlePlan.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/content/Archive.h"
#include "platform/content/AssetStore.h"
#include "platform/content/Bundle.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace vokri::pack {
using namespace engine;

namespace {

// "Scenes/Main/a.json" belongs to "scenes/main/assets.bundle", so folders that differ only in case
// share a bundle.
std::string BundleOf(const std::string& path) {
    return Path::Join(ToLower(Path::Parent(path)), "assets.bundle");
}

/// Every JSON file but plain data may refer to others, whichever layer reads it.
std::optional<Json> ReadReferrer(const std::string& file) {
    const std::string suffix = ToLower(Path::Extension(file));
    if (std::ranges::count(kTextSuffixes, suffix) > 0) return std::nullopt;
    const std::string text = File::ReadText(file);
    // Templates and scenes are parsed whatever they begin with, so a broken one is reported. Other
    // files count as JSON only if their first character after any blanks is a brace.
    if (suffix != kTemplateSuffix && suffix != kSceneSuffix && !TrimStart(text).starts_with('{')) return std::nullopt;
    try {
        return Json::Parse(text);
    } catch (const FormatError& error) {
        throw ContentError(file + ": " + error.what());
    }
}

// Collects the string values at every depth, but not the keys of objects.
void CollectTexts(const Json& json, std::set<std::string>& texts) {
    if (json.IsString()) texts.insert(json.AsString());
    if (json.IsArray())
        for (const Json& item : json.AsArray()) CollectTexts(item, texts);
    if (json.IsObject())
        for (const auto& [key, value] : json.AsObject()) CollectTexts(value, texts);
}

}  // namespace

BundlePlan::BundlePlan(std::string root, const std::string& folder) : m_root(std::move(root)) {
    // The added slash lets the test find a hidden entry at the top as well: ".git/x" becomes
    // "/.git/x".
    for (const std::string& file : Folder::Files(Path::Join(m_root, folder), Folder::Depth::All))
        if (!Contains("/" + file, "/.")) AddFile(Path::Join(folder, file));
    // Files with the settings suffix are no assets, so a folder with nothing else fails here too.
    if (m_assets.empty()) throw ContentError(Path::Join(m_root, folder) + ": there is no content here");
}

void BundlePlan::AddFile(const std::string& path) {
    const std::string name = BundleOf(path);
    // The second test sees only the folder, as the bundle's name leaves out the file's: "ui/my
    // icon.png" passes, "my ui/icon.png" does not.
    if (path.find_first_of("\t\r\n\\") != std::string::npos || name.find_first_of(" &#?%") != std::string::npos)
        throw ContentError(path + ": the path has a character that lists or URLs cannot carry");

    Entry& bundle = m_bundles[name];
    // Two paths can clash here only when their folders, such as "UI" and "ui", become the same
    // bundle.
    if (const auto [other, isNew] = bundle.pathsByFileName.emplace(Path::Name(path), path); !isNew)
        throw ContentError(path + ": only the case of its folder tells it from " + other->second);
    // Settings files still travel in the bundle, but cannot be asked for as assets.
    if (!path.ends_with(kSettingsSuffix)) m_assets[path] = name;

    // Which fields are references is known only to their types, some of which arrive with the game's own code.
    // So any text that is the path of a file counts as one.
    std::set<std::string> texts;
    if (const std::optional<Json> json = ReadReferrer(Path::Join(m_root, path))) CollectTexts(*json, texts);
    for (const std::string& text : texts) {
        const std::string target = ResolveAssetPath(path, text);
        // Containment is tested first, so a text that leads out of the root is never looked up.
        // The target may be in this same bundle; `DependenciesOf` removes such a reference to
        // itself.
        if (Path::IsContained(target) && File::Exists(Path::Join(m_root, target)))
            bundle.refersTo.insert(BundleOf(target));
    }
}

std::vector<std::string> BundlePlan::BundleNames() const {
    std::vector<std::string> names;
    for (const auto& [name, bundle] : m_bundles) names.push_back(name);
    return names;
}

std::vector<std::string> BundlePlan::DependenciesOf(const std::string& bundle) const {
    // Starting with the bundle itself makes cycles end: if A refers to B and B to A, the walk
    // queues each once, and A's result is B alone.
    std::set<std::string> reached{bundle};
    for (std::vector<std::string> pending{bundle}; !pending.empty();) {
        const auto entry = m_bundles.find(pending.back());
        pending.pop_back();
        if (entry == m_bundles.end()) continue;  // Another module's, whose own manifest goes on from there.
        for (const std::string& other : entry->second.refersTo)
            if (reached.insert(other).second) pending.push_back(other);
    }
    reached.erase(bundle);
    return {reached.begin(), reached.end()};
}

// Throws `std::out_of_range` for a name that is not in the plan. Inside the archive, files keep
// their paths in the original case.
Bytes BundlePlan::Build(const std::string& bundle) const {
    std::map<std::string, Bytes> files;
    for (const auto& [name, path] : m_bundles.at(bundle).pathsByFileName)
        files[path] = File::Read(Path::Join(m_root, path));
    return Archive::Write(files);
}

namespace {

/// The planned bundles, open as the app opens them for as long as this lives.
class OpenBundles {
public:
    explicit OpenBundles(const BundlePlan& plan) {
        for (const std::string& name : plan.BundleNames()) m_bundles[name] = Bundle::FromBytes(plan.Build(name));
    }
    ~OpenBundles() {
        for (const auto& [name, bundle] : m_bundles) bundle->Unload(true);
    }
    // A copy would unload the same bundles a second time.
    OpenBundles(const OpenBundles&) = delete;
    OpenBundles& operator=(const OpenBundles&) = delete;

    Bundle& operator[](const std::string& name) const { return *m_bundles.at(name); }

private:
    std::map<std::string, std::shared_ptr<Bundle>> m_bundles;
};

}  // namespace

void CheckAsTheAppWould(const BundlePlan& plan) {
    // Opens all bundles before the first load, because an asset may refer to one in a bundle that
    // comes later.
    const OpenBundles bundles(plan);
    for (const auto& [asset, bundle] : plan.Assets()) {
        if (asset.ends_with(kTemplateSuffix)) bundles[bundle].Load(asset, TypeOf<SceneObject>());
        // Calling the result of `SceneAt` yields the scene's root objects, which are destroyed at
        // once so that they do not pile up from scene to scene.
        if (asset.ends_with(kSceneSuffix))
            for (const Ref<SceneObject>& root : bundles[bundle].SceneAt(asset)()) DestroyImmediate(root);
    }
}

}  // namespace vokri::pack
