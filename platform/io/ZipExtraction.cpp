#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "platform/base/StopGate.h"
#include "platform/io/Zip.h"

namespace vokri::engine {
namespace {

constexpr size_t kMaxThreads = 8;
constexpr size_t kEntriesPerThread = 4;
/// Each reader holds the archive's whole directory, at some 330 bytes an entry, so the helpers' readers together hold
/// no more entries than this.
constexpr size_t kHelperDirectoryEntries = 64 << 10;

/// The work that the threads of one `ExtractZip` share. Each has a reader of its own and takes the next entry.
class Extraction {
public:
    Extraction(const std::string& archive, const std::string& folder, const std::optional<ZipSelection>& only,
               StopGate& gate, const ZipProgress& onProgress)
        : m_archive(archive), m_folder(folder), m_gate(gate), m_onProgress(onProgress), m_reader(archive) {
        Plan(only);
    }

    ZipReport Run() {
        {
            const size_t helpers = kHelperDirectoryEntries / std::max<size_t>(m_reader.EntryCount(), 1);
            const size_t threads = std::min<size_t>(
                {std::thread::hardware_concurrency(), kMaxThreads, m_work.size() / kEntriesPerThread, helpers + 1});
            std::vector<std::jthread> helperThreads;
            while (helperThreads.size() + 1 < threads) helperThreads.emplace_back([this] { Help(); });
            Work(m_reader);
        }
        ZipReport report{.skipped = m_skipped};
        for (auto& [index, error] : m_errors) report.errors.push_back(std::move(error));
        return report;
    }

private:
    struct Item {
        size_t index;
        uint64_t limit;
    };

    /// Of each name to write, only the last entry is: it would replace the others.
    void Plan(const std::optional<ZipSelection>& only) {
        std::unordered_map<std::string, Item> last;
        for (size_t index = 0; index < m_reader.EntryCount(); ++index) {
            std::string name = m_reader.Entry(index).name;
            const auto selected = only ? only->find(name) : ZipSelection::const_iterator();
            if (only ? selected == only->end() : name == "./") {
                ++m_skipped;
                continue;
            }
            const Item item{index, only ? selected->second : std::numeric_limits<uint64_t>::max()};
            if (const auto [place, isNew] = last.try_emplace(std::move(name), item); !isNew) {
                place->second = item;
                ++m_skipped;
            }
        }
        for (const auto& [name, item] : last) m_work.push_back(item);
        std::ranges::sort(m_work, {}, &Item::index);
    }

    void Help() {
        try {
            ZipReader reader(m_archive);
            Work(reader);
        } catch (const std::exception&) {
            // Without a reader this thread takes no entry, and the others do its share.
        }
    }

    void Work(ZipReader& reader) {
        for (size_t next; !m_gate.IsStopped() && (next = m_next++) < m_work.size();) {
            const Item& item = m_work[next];
            try {
                if (!Extract(reader, item)) return;
                const std::lock_guard lock(m_results);
                ++m_extracted;
                if (m_onProgress) m_onProgress(m_extracted, m_work.size());
            } catch (const std::exception& error) {
                const std::lock_guard lock(m_results);
                m_errors[item.index] = error.what();
            }
        }
    }

    /// False when stopped.
    bool Extract(ZipReader& reader, const Item& item) {
        const ZipEntry entry = reader.Entry(item.index);
        if (!Path::IsContained(entry.name))
            throw ZipError(fmt::format("the entry {} lies outside the destination", entry.name));
        // "art/." would otherwise take the place of the folder "art".
        if (!Path::IsPlain(entry.IsFolder() ? std::string_view(entry.name).substr(0, entry.name.size() - 1)
                                            : entry.name))
            throw ZipError(fmt::format("the entry {} is no plain relative path", entry.name));
        if (entry.size > item.limit)
            throw ZipError(fmt::format("the entry {} holds {} bytes, more than the {} allowed", entry.name, entry.size,
                                       item.limit));
        if (entry.IsFolder()) return m_gate.Pass([&] { Folder::MakeWayFor(m_folder, entry.name); });

        // Always the same name, so that what a killed process left is cleared by the next attempt.
        const std::string draft = Path::Join(m_folder, entry.name + ".unzipping");
        try {
            if (WriteDraft(reader, item.index, entry.name + ".unzipping") &&
                m_gate.Pass([&] { File::Move(draft, Folder::MakeWayFor(m_folder, entry.name)); }))
                return true;
        } catch (...) {
            File::TryRemove(draft);
            throw;
        }
        File::TryRemove(draft);
        return false;
    }

    bool WriteDraft(ZipReader& reader, size_t index, const std::string& draftName) {
        std::optional<FileStream> file;
        const auto create = [&] {
            const std::string draft = Folder::MakeWayFor(m_folder, draftName);
            if (File::Exists(draft)) File::Remove(draft);  // asking first spares the lock on the folder
            file.emplace(draft, FileStream::Mode::CreateNew);
        };
        // The reader stops at the entry's declared size, which is within the limit.
        const auto write = [&](ByteView piece) {
            file->Write(piece);
            return !m_gate.IsStopped();
        };
        if (!m_gate.Pass(create) || !reader.Read(index, write)) return false;
        file->Close();
        return true;
    }

    const std::string& m_archive;
    const std::string& m_folder;
    StopGate& m_gate;  ///< Every new name passes it; bytes for a draft that is already open need not.
    const ZipProgress& m_onProgress;

    ZipReader m_reader;
    std::vector<Item> m_work;  ///< In the archive's order.
    size_t m_skipped = 0;
    std::atomic<size_t> m_next = 0;

    std::mutex m_results;
    size_t m_extracted = 0;
    std::map<size_t, std::string> m_errors;
};

}  // namespace

ZipReport ExtractZip(const std::string& archive, const std::string& folder, const std::optional<ZipSelection>& only,
                     std::stop_token stop, const ZipProgress& onProgress) {
    StopGate gate;
    const std::stop_callback forward(std::move(stop), [&gate] { gate.Stop(); });
    return Extraction(archive, folder, only, gate, onProgress).Run();
}

}  // namespace vokri::engine
