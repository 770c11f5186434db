#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/base/StopGate.h"
#include "platform/io/Zip.h"

namespace vokri::engine {
namespace {

constexpr size_t kMaxThreads = 8;
constexpr size_t kEntriesPerThread = 4;

/// The work that the threads of one `ExtractZip` share. Each has a reader of its own and takes the next entry.
class Extraction {
public:
    Extraction(const std::string& archive, const std::string& folder, StopGate& gate, const ZipProgress& onProgress)
        : m_archive(archive), m_folder(folder), m_gate(gate), m_onProgress(onProgress), m_reader(archive) {
        for (size_t index = 0; index < m_reader.EntryCount(); ++index) {
            m_entries.push_back(m_reader.Entry(index));
            m_lastNamed[m_entries.back().name] = index;
        }
    }

    std::vector<std::string> Run() {
        {
            const size_t threads = std::min<size_t>(
                {std::thread::hardware_concurrency(), kMaxThreads, m_entries.size() / kEntriesPerThread});
            std::vector<std::jthread> helpers;
            while (helpers.size() + 1 < threads) helpers.emplace_back([this] { Help(); });
            Work(m_reader);
        }
        std::vector<std::string> errors;
        for (auto& [index, error] : m_errors) errors.push_back(std::move(error));
        return errors;
    }

private:
    void Help() {
        try {
            ZipReader reader(m_archive);
            Work(reader);
        } catch (const std::exception&) {
            // Without a reader this thread takes no entry, and the others do its share.
        }
    }

    void Work(ZipReader& reader) {
        for (size_t index; !m_gate.IsStopped() && (index = m_next++) < m_entries.size();) {
            try {
                if (!Extract(reader, index)) return;
                const std::lock_guard lock(m_results);
                ++m_extracted;
                if (m_onProgress) m_onProgress(m_extracted, m_entries.size());
            } catch (const std::exception& error) {
                const std::lock_guard lock(m_results);
                m_errors[index] = error.what();
            }
        }
    }

    /// False when stopped.
    bool Extract(ZipReader& reader, size_t index) {
        const ZipEntry& entry = m_entries[index];
        if (entry.name == "./" || m_lastNamed.at(entry.name) != index) return true;  // the later twin would replace it
        const std::optional<std::string> target = Path::Inside(m_folder, entry.name);
        if (!target) throw ZipError(fmt::format("the entry {} lies outside the destination", entry.name));
        if (entry.IsFolder()) return m_gate.Pass([&] { Folder::Create(*target); });

        // Always the same name, so that what a killed process left is cleared by the next attempt.
        const std::string draft = *target + ".unzipping";
        try {
            if (WriteDraft(reader, index, draft) && m_gate.Pass([&] { File::Move(draft, *target); })) return true;
        } catch (...) {
            File::TryRemove(draft);
            throw;
        }
        File::TryRemove(draft);
        return false;
    }

    bool WriteDraft(ZipReader& reader, size_t index, const std::string& draft) {
        std::optional<FileStream> file;
        const auto create = [&] {
            Folder::CreateFor(draft);
            if (File::Exists(draft)) File::Remove(draft);  // asking first spares the lock on the folder
            file.emplace(draft, FileStream::Mode::CreateNew);
        };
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
    std::vector<ZipEntry> m_entries;
    std::unordered_map<std::string, size_t> m_lastNamed;
    std::atomic<size_t> m_next = 0;

    std::mutex m_results;
    size_t m_extracted = 0;
    std::map<size_t, std::string> m_errors;
};

}  // namespace

std::vector<std::string> ExtractZip(const std::string& archive, const std::string& folder, std::stop_token stop,
                                    const ZipProgress& onProgress) {
    StopGate gate;
    const std::stop_callback forward(std::move(stop), [&gate] { gate.Stop(); });
    return Extraction(archive, folder, gate, onProgress).Run();
}

}  // namespace vokri::engine
