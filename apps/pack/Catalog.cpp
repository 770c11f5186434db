/*
 * Turns a content folder into bundle files and a JSON catalog that lists them and maps each asset
 * path or label to the bundles it needs. A `BundlePlan` supplies the bundles and their
 * dependencies. The catalog is written last, when the bundles it names are in place beside it.
 */
#include <algorithm>

#include "apps/pack/BundlePlan.h"
#include "apps/pack/Pack.h"
#include "platform/base/Errors.h"
#include "platform/content/Catalogs.h"
#include "platform/io/Digest.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace vokri::pack {
using namespace engine;

namespace {

/// Bundles are named by their digests, so those of older catalogs can stay for the players who still have these.
Json WriteBundles(const BundlePlan& plan, const std::string& folder) {
    Json::Object bundles;
    for (const std::string& name : plan.BundleNames()) {
        // The digest, the size and the file all come from these same bytes, so the catalog agrees
        // with what is on disk.
        const Bytes bundle = plan.Build(name);
        const std::string digest = ToHex(Sha256(bundle));
        File::WriteAtomically(Path::Join(folder, digest + std::string(Catalogs::kBundleSuffix)), bundle);
        bundles.emplace_back(name, Json().Set("sha256", digest).Set("size", int64_t(bundle.size())));
    }
    return bundles;
}

Json ListKeys(const BundlePlan& plan, const std::multimap<std::string, std::string>& labels) {
    std::map<std::string, std::vector<std::string>> needs;
    // An asset's own bundle comes last, after its sorted dependencies: one in "c" that needs "a"
    // and "b" lists a, b, c.
    for (const auto& [asset, bundle] : plan.Assets()) (needs[asset] = plan.DependenciesOf(bundle)).push_back(bundle);

    for (const auto& [label, start] : labels) {
        // Labels and asset paths share one map, so a label with the same name would change the
        // asset's entry.
        if (plan.Assets().contains(label)) throw ContentError("the label " + label + " is the path of an asset");
        // A label may occur several times with different starts. Each round begins with what the
        // earlier ones found, and the set removes duplicates.
        std::set<std::string> bundles(needs[label].begin(), needs[label].end());
        bool matched = false;
        for (const auto& [asset, bundle] : plan.Assets()) {
            if (!asset.starts_with(start)) continue;
            bundles.insert(needs[asset].begin(), needs[asset].end());
            matched = true;
        }
        // Each start must match on its own, even if the label already has bundles from another.
        if (!matched) throw ContentError("the label " + label + " stands for nothing: no path begins with " + start);
        needs[label].assign(bundles.begin(), bundles.end());
    }

    Json::Object keys;
    for (const auto& [key, bundles] : needs) keys.emplace_back(key, Json::Array(bundles.begin(), bundles.end()));
    return keys;
}

}  // namespace

// Writes nothing; the first fault arrives as an exception.
void CheckCatalog(const std::string& contentFolder) {
    CheckAsTheAppWould(BundlePlan(contentFolder, ""));
}

void BuildCatalog(const std::string& contentFolder, const std::string& catalogFile,
                  const std::multimap<std::string, std::string>& labels) {
    const BundlePlan plan(contentFolder, "");
    // Comes before anything is written, so a bad label leaves the output folder as it was.
    const Json keys = ListKeys(plan, labels);
    Folder::CreateFor(catalogFile);
    const Json bundles = WriteBundles(plan, Path::Parent(catalogFile));
    File::WriteAtomically(catalogFile, Json().Set("bundles", bundles).Set("keys", keys).Dump() + "\n");
}

}  // namespace vokri::pack
