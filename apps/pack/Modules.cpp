/*
 * Builds a module's folder of bundles, and lays such a folder out for a resource server. For the
 * first, a `BundlePlan` says which assets go into which bundle; the plan is checked, and then the
 * scrambled bundles, the manifest, the asset map and the file list are written. For the second, a
 * `Publisher` copies the files under a suffix, packs them and writes the lists. An `Output`
 * remembers what a run wrote, so that leftovers of an earlier run can go afterwards. The lines of
 * `ListFiles` also serve to find the files that changed between two builds.
 */
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "apps/pack/BundlePlan.h"
#include "apps/pack/Pack.h"
#include "platform/content/Bundle.h"
#include "platform/content/Keys.h"
#include "platform/io/Digest.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"
#include "platform/io/Zip.h"

namespace vokri::pack {
using namespace engine;

namespace {

constexpr const char* kServerSuffix = ".pk123";
constexpr const char* kList = "files.dat";
constexpr const char* kDifferenceList = "files_dif.dat";
constexpr const char* kFirstList = "first_files.dat";

struct ListedFile {
    std::string path;
    std::string line;  ///< Without its line end.
};
using FileList = std::vector<ListedFile>;

/// Absolute and without a closing "/", so that it has a parent and a name.
std::string Normal(const std::string& folder) {
    // `canonical` resolves links and throws if the folder does not exist.
    return std::filesystem::canonical(folder).string();
}

// Lists at the top of the folder are left out: a list cannot hold its own checksum. A file
// "a.bundle" of 20 bytes with the CRC 0x0000001f gives "a.bundle", "1f" and "20" with tabs
// between.
FileList ListFiles(const std::string& folder) {
    FileList files;
    for (const std::string& path : Folder::Files(folder, Folder::Depth::All)) {
        if (path == kList || path == kDifferenceList || path == kFirstList) continue;
        const std::string file = Path::Join(folder, path);
        const std::optional<uint32_t> crc = Crc32OfFile(file);
        if (!crc) throw IoError("cannot read " + file);
        // The app compares the CRC as text, without leading zeros.
        files.push_back({path, fmt::format("{}\t{:x}\t{}", path, *crc, File::Size(file).value())});
    }
    return files;
}

// `field` picks the text to join: whole lines by default, or only paths for the list of first
// files. The last line ends with a line end too, and no files give an empty text.
std::string Lines(const FileList& files, std::string ListedFile::*field = &ListedFile::line) {
    std::string text;
    for (const ListedFile& file : files) text += file.*field + "\n";
    return text;
}

template <class Predicate>
FileList Select(const FileList& files, Predicate wanted) {
    FileList selected;
    std::ranges::copy_if(files, std::back_inserter(selected), wanted);
    return selected;
}

/// Writes the files of one build, and then removes those that an earlier build left.
class Output {
public:
    explicit Output(std::string root) : m_root(std::move(root)) {}

    /// Notes a file as part of this build, and gives its full path.
    std::string Claim(const std::string& path) {
        // Paths are relative to the root. A file written without a claim counts as stale and may
        // be removed at the end of the run.
        const std::string file = Path::Join(m_root, path);
        Folder::CreateFor(file);
        m_claimed.insert(path);
        return file;
    }

    void RemoveIfStale(const std::string& path) const {
        if (!m_claimed.contains(path)) File::Remove(Path::Join(m_root, path));
    }
    /// Only files with a suffix that this tool gives, so that a wrong folder loses nothing.
    void RemoveStaleIn(const std::string& folder, std::string_view suffix) const {
        // The names found are relative to `folder`, which is put in front again because claims are
        // compared as text relative to the root.
        for (const std::string& file : Folder::Files(Path::Join(m_root, folder), Folder::Depth::All))
            if (file.ends_with(suffix)) RemoveIfStale(folder + "/" + file);
    }

private:
    std::string m_root;
    std::set<std::string> m_claimed;
};

// A bundle without dependencies still gets its entry, with an empty array.
Bytes BuildManifest(const BundlePlan& plan) {
    Json::Object table;
    for (const std::string& bundle : plan.BundleNames()) {
        const std::vector<std::string> dependencies = plan.DependenciesOf(bundle);
        table.emplace_back(bundle, Json::Array(dependencies.begin(), dependencies.end()));
    }
    return Archive::Write({{BundleManifest::kFileName, ToBytes(Json(table).Dump())}});
}

/// One module on its way to a resource server.
class Publisher {
public:
    Publisher(const std::string& moduleFolder, const std::string& serverRoot)
        : m_folder(moduleFolder), m_module(Path::Name(m_folder)), m_output(serverRoot) {}

    void Publish(const PublishOptions& options) {
        const FileList files = ListFiles(m_folder);
        // Must come before any writing: `previous` may be the very root being written, whose old
        // list is replaced further down.
        const std::optional<FileList> changed = ChangedSince(options.previous, files);
        const auto isFirst = [&](const ListedFile& file) {
            return std::ranges::any_of(options.firstFiles, [&](auto& start) { return file.path.starts_with(start); });
        };

        for (const ListedFile& file : files) File::Copy(Path::Join(m_folder, file.path), ClaimFile(file.path));
        WritePack("", files);
        // No value means that there is no build to compare with. An empty list means that nothing
        // changed: then the difference list is written empty, and `WritePack` makes no pack.
        if (changed) {
            WritePack("_dif", *changed);
            File::WriteAtomically(ClaimFile(kDifferenceList), Lines(*changed));
        }
        if (!options.firstFiles.empty()) {
            const FileList first = Select(files, isFirst);
            WritePack("_init", first);
            if (changed) WritePack("_init_dif", Select(*changed, isFirst));
            File::WriteAtomically(ClaimFile(kFirstList), Lines(first, &ListedFile::path));
        }
        // Last, so that a live server never lists what it does not have yet.
        File::WriteAtomically(ClaimFile(kList), Lines(files));

        // Old files go only after the new list has stopped naming them. The packs lie beside the
        // module's folder, where the first call does not look, so the optional ones are tried by
        // name.
        m_output.RemoveStaleIn(m_module, kServerSuffix);
        for (const char* kind : {"_dif", "_init", "_init_dif"}) m_output.RemoveIfStale(PackName(kind));
    }

private:
    // For the module "maingame", the file "a.bundle" becomes "maingame/a.bundle.pk123", and the
    // kind "_dif" becomes "maingame_dif.zip.pk123".
    std::string ServerPath(const std::string& file) const { return m_module + "/" + file + kServerSuffix; }
    std::string PackName(const std::string& kind) const { return m_module + kind + ".zip" + kServerSuffix; }
    std::string ClaimFile(const std::string& file) { return m_output.Claim(ServerPath(file)); }

    // Compares whole lines, so a new path, CRC or size makes a file count as changed. Files that
    // are gone since then are not reported.
    std::optional<FileList> ChangedSince(const std::string& previous, const FileList& files) const {
        if (previous.empty()) return std::nullopt;
        const std::vector<std::string> lines = SplitLines(File::ReadText(Path::Join(previous, ServerPath(kList))));
        const std::set<std::string> before(lines.begin(), lines.end());
        return Select(files, [&](const ListedFile& file) { return !before.contains(file.line); });
    }

    // Entries carry the module's folder in front but not the server's suffix. An empty list claims
    // nothing either, so an optional pack left by an earlier build is then removed as stale.
    void WritePack(const std::string& kind, const FileList& files) {
        if (files.empty()) return;
        ZipWriter pack;
        for (const ListedFile& file : files) pack.AddFile(m_module + "/" + file.path, Path::Join(m_folder, file.path));
        pack.Save(m_output.Claim(PackName(kind)));
    }

    // Keep this order: `m_module` is worked out from `m_folder`, and members are initialised as
    // they are declared.
    std::string m_folder;
    std::string m_module;
    Output m_output;
};

}  // namespace

std::string BuildModule(const std::string& contentFolder, const std::string& root) {
    const Bytes key = kBundleKey.Read();
    const std::string content = Normal(contentFolder);
    // The output is in lower case, while the plan gets the name as the folder spells it:
    // "MainGame" is built into "maingame/maingame.pkg".
    const std::string module = ToLower(Path::Name(content));
    const BundlePlan plan(Path::Parent(content), Path::Name(content));
    // Precedes all writing, so a refused module leaves the earlier build in place.
    CheckAsTheAppWould(plan);

    Output output(root);
    const auto writeScrambled = [&](const std::string& path, Bytes bundle) {
        Scramble(bundle, key, kBundleScrambleGap);
        File::Write(output.Claim(path), bundle);
    };
    for (const std::string& bundle : plan.BundleNames()) writeScrambled(bundle, plan.Build(bundle));
    writeScrambled(module + "/" + module + ".pkg", BuildManifest(plan));
    // Must happen before `ListFiles` below, which takes in whatever lies in the folder and would
    // list old bundles as well.
    output.RemoveStaleIn(module, ".bundle");

    std::string map;
    for (const auto& [asset, bundle] : plan.Assets()) map += asset + "\t" + bundle + "\n";
    const std::string folder = Path::Join(root, module);
    File::Write(Path::Join(folder, "abmap.txt"), map);
    // Written after "abmap.txt", whose final checksum it has to contain.
    File::Write(Path::Join(folder, kList), Lines(ListFiles(folder)));
    return folder;
}

void PublishModule(const std::string& moduleFolder, const std::string& serverRoot, const PublishOptions& options) {
    const std::string source = Normal(moduleFolder);
    // `weakly_canonical` accepts a target that does not exist yet and resolves links, so another
    // spelling of the same folder is recognised too.
    if (std::filesystem::weakly_canonical(Path::Join(serverRoot, Path::Name(source))) == source)
        throw ContentError(moduleFolder + ": a module cannot be published onto itself");
    Publisher(source, serverRoot).Publish(options);
}

}  // namespace vokri::pack
