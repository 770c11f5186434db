#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// What vokri-pack does, for tests and tools to call. docs/content.md describes the files.
/// Keys come from `Settings`. The same input always gives the same bytes. Every failure throws.
namespace vokri::pack {

/// Builds the content folder ".../MainGame" into `root`/maingame, as a device holds it: scrambled bundles, the
/// manifest, "abmap.txt" and "files.dat". Gives that folder. `root` may be a download root or the packaged data.
/// First it loads every template and scene as the app would, knowing the types registered by then, and refuses the
/// module with the app's own message (file, object, what is wrong) when one fails.
std::string BuildModule(const std::string& contentFolder, const std::string& root);

struct PublishOptions {
    /// The server root of the build that players have now; it may be the one being written.
    /// With it come "files_dif.dat" and the difference pack.
    std::string previous;
    /// For a module that is first installed in part: how the paths needed at first begin.
    /// With them come "first_files.dat" and the "_init" packs.
    std::vector<std::string> firstFiles;
};

/// Writes what a resource server holds for the files of `moduleFolder`, whatever they are: `serverRoot`/<its name>/
/// with each file and the lists, and the packs beside that, all with the suffix ".pk123".
void PublishModule(const std::string& moduleFolder, const std::string& serverRoot, const PublishOptions& options = {});

/// Writes a catalog of all files below `contentFolder`, with its bundles beside it. A file's key is its path there.
/// `labels` pairs a label with how the keys that it stands for begin. It takes the content as it is: see
/// `CheckCatalog`.
void BuildCatalog(const std::string& contentFolder, const std::string& catalogFile,
                  const std::multimap<std::string, std::string>& labels = {});

/// Loads every template and scene below `contentFolder` as the app would from a catalog, knowing the types registered
/// by then, and throws the app's own message (file, object, what is wrong) for the first that fails.
void CheckCatalog(const std::string& contentFolder);

/// The version of a code module that is built without one.
inline constexpr uint32_t kFirstCodeVersion = 1;

/// Signs and scrambles a shared object into the text asset that the hot-update loader takes. The module is named
/// after `outputFile`, without its last suffix. A device refuses a version below the highest it has run of that name,
/// so each release of a module needs a version no lower than the last.
void BuildCodeModule(const std::string& sharedObject, const std::string& outputFile, const std::string& privateKeyFile,
                     uint32_t version = kFirstCodeVersion);

/// Adds the keys and salts that "settings.json" in `packageFolder` lacks, then `values`. The signing key goes to
/// `privateKeyFile`, which must lie outside the package. Keys that exist are kept, as content depends on them.
void GenerateSettings(const std::string& packageFolder, const std::string& privateKeyFile,
                      const std::map<std::string, std::string>& values = {});

/// The reference of content: each registered type by its qualified name, with the fields that content may set and
/// the methods that it may call, its bases' included, each with its kinds of value; then each enumeration with its
/// values and each record with its fields that those hold, all sorted by name. It is made from the descriptions that
/// loading uses, so it cannot fall behind them.
std::string TypeReference();

}  // namespace vokri::pack
