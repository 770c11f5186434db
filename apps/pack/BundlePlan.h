#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Bytes.h"

namespace vokri::pack {

/// Divides content into bundles, one for each folder, and finds out which of them refer to which.
class BundlePlan {
public:
    /// Plans the files below `root`/`folder`, except hidden ones. Asset paths are relative to `root`, and files may
    /// refer to anything below it. Throws `ContentError` for a name or a JSON file that the app could not use.
    BundlePlan(std::string root, const std::string& folder);

    /// Sorted.
    std::vector<std::string> BundleNames() const;
    /// Each asset path with its bundle.
    const std::map<std::string, std::string>& Assets() const { return m_assets; }
    /// The bundles that it needs, directly or through others; sorted, and without itself.
    std::vector<std::string> DependenciesOf(const std::string& bundle) const;
    /// Not scrambled.
    Bytes Build(const std::string& bundle) const;

private:
    struct Entry {
        std::map<std::string, std::string> pathsByFileName;
        std::set<std::string> refersTo;
    };

    void AddFile(const std::string& path);

    std::string m_root;
    std::map<std::string, Entry> m_bundles;
    std::map<std::string, std::string> m_assets;
};

/// Loads every template and scene of the plan as the app would, and throws the first fault that the app would meet,
/// with the app's own message. What the content refers to outside the plan is looked for in the stores that are open.
void CheckAsTheAppWould(const BundlePlan& plan);

}  // namespace vokri::pack
