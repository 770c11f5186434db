#include "startup/update/DownloadAttempt.h"

#include <fmt/core.h>

#include <filesystem>
#include <limits>

#include "core/files/IOHelper.h"
#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"

namespace vokri {

using namespace engine;

namespace {

constexpr int kHeadTimeoutMs = 15'000;
constexpr int kGetTimeoutMs = 10'000;
constexpr int kReadTimeoutMs = 5'000;

constexpr int kOk = 200;
constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;

constexpr int kFileSystemFailure = static_cast<int>(HttpFailure::Other);

/// The length and the URL of a download in progress; a longer record was not written here, and is started over.
constexpr int64_t kMaxLengthRecordSize = 64 << 10;

/// How far a body of no announced length goes between two looks at the room left; closer to the margin, less far.
constexpr int64_t kRoomCheckStep = 4 << 20;

void LogFileFailure(std::string_view field, const std::string& path, const IoError& error) {
    Log::Error(
        fmt::format("{} {}\n{}: {}\n", kFileSystemFailure, Log::Excerpt(error.what()), field, Log::Excerpt(path)));
}

}  // namespace

DownloadAttempt::DownloadAttempt(Order order, std::shared_ptr<StopGate> gate)
    : m_order(std::move(order)),
      m_strFileTmpPath(TemporaryPathOf(m_order.filePath)),
      m_strFileTmpInfoPath(LengthPathOf(m_order.filePath)),
      m_gate(std::move(gate)) {}

void DownloadAttempt::Run() noexcept {
    try {
        m_outcome = Transfer();
        if (m_outcome.code == kSuccess) m_outcome = Verify();
        if (m_outcome.code == kSuccess) m_outcome = MoveIntoPlace();
    } catch (const std::exception& error) {
        // A full file system reports itself in many ways, and another attempt would only fill it again.
        m_outcome = Failure(IsFull() ? kTooLarge : kFileSystemFailure, 10, error.what());
    }
    try {
        // Bytes that cannot become the file would only take room until the next attempt fails the same way.
        if (m_outcome.code == kTooLarge && !m_gate->Pass([this] { DiscardTemporaryFiles(); })) m_outcome = Stopped(11);
    } catch (const std::exception& error) {
        m_outcome = Failure(kFileSystemFailure, 10, error.what());
    }
    m_file.reset();
    m_stage = Stage::Done;
}

DownloadAttempt::Outcome DownloadAttempt::Transfer() {
    m_stage = Stage::AskingLength;
    const HttpResponse head = Http::Send(Request(HttpMethod::Head, kHeadTimeoutMs), m_gate->Token());
    if (m_gate->IsStopped()) return Stopped(3);
    if (head.failure != HttpFailure::None) return Failure(static_cast<int>(head.failure), 2, head.error);
    if (head.status != kOk) return Failure(head.status, 1, head.reason);

    m_length = head.contentLength;
    if (const std::string unfit = Unfit(m_length); !unfit.empty()) return Failure(kTooLarge, 2, unfit);
    if (!m_gate->Pass([this] { OpenTemporaryFile(); })) return Stopped(3);
    m_stage = Stage::Receiving;
    return m_length > 0 && m_start == m_length ? Outcome() : FetchBody();
}

void DownloadAttempt::OpenTemporaryFile() {
    MakeWayFor(m_strFileTmpPath);
    MakeWayFor(m_strFileTmpInfoPath);
    // The length, then the URL on a line of its own. A file from before URLs were noted holds the length alone.
    // What is not a small regular file under either name was left by something else, and could hold every read or
    // write here for good: the download starts over, and replaces it.
    const std::string noted = File::TryReadRegularText(m_strFileTmpInfoPath, kMaxLengthRecordSize).value_or("");
    const size_t lineEnd = noted.find('\n');
    const bool sameSource = lineEnd == std::string::npos || noted.substr(lineEnd + 1) == m_order.source;
    const bool resumable = m_order.resume && m_length > 0 && sameSource &&
                           TryParse<int64_t>(std::string_view(noted).substr(0, lineEnd)) == m_length &&
                           File::IsRegularOrFree(m_strFileTmpPath);
    if (!resumable) {
        // In this order, so that no interruption leaves old bytes under the new length.
        File::Remove(m_strFileTmpPath);
        File::Remove(m_strFileTmpInfoPath);
        if (m_length > 0)
            File::Write(m_strFileTmpInfoPath, ToText(m_length) + "\n" + m_order.source);
        else
            File::Remove(m_strFileTmpInfoPath);
    }

    m_file.emplace(m_strFileTmpPath, FileStream::Mode::Append);
    m_start = m_file->Size();
    if (m_start > 0 && m_start > m_length) EmptyTemporaryFile();
}

std::string DownloadAttempt::Unfit(int64_t length) const {
    if (length <= 0) return {};
    if (m_order.expect.maxSize >= 0 && length > m_order.expect.maxSize)
        return fmt::format("announces {} bytes, more than allowed", length);
    // Bytes held already count as room, whether they are resumed or removed first.
    std::error_code error;
    const uintmax_t held = std::filesystem::file_size(m_strFileTmpPath, error);
    const uint64_t needed = static_cast<uint64_t>(length) - (error ? 0 : std::min<uint64_t>(held, length));
    const std::optional<uint64_t> free = Folder::FreeSpace(Path::Parent(m_order.filePath));
    if (free && needed > *free) return fmt::format("announces {} bytes, but only {} are free", length, *free);
    return {};
}

bool DownloadAttempt::FindRoom(int64_t held) {
    const std::optional<uint64_t> free = Folder::FreeSpace(Path::Parent(m_order.filePath));
    if (!free) {
        m_roomUntil = held + kRoomCheckStep;  // the system cannot tell, so only the bound holds
        return true;
    }
    const auto margin = static_cast<uint64_t>(m_order.limits.minFreeSpace);
    const auto piece = static_cast<uint64_t>(held - m_held);
    if (*free < margin || *free - margin < piece) {
        m_refusal = fmt::format("names no length, and more of it would leave less than {} bytes free", margin);
        return false;
    }
    m_roomUntil = m_held + static_cast<int64_t>(std::min<uint64_t>(*free - margin, kRoomCheckStep));
    return true;
}

bool DownloadAttempt::IsFull() const {
    const std::optional<uint64_t> free = Folder::FreeSpace(Path::Parent(m_order.filePath));
    return free && *free < static_cast<uint64_t>(m_order.limits.minFreeSpace);
}

void DownloadAttempt::DiscardTemporaryFiles() {
    m_file.reset();
    File::Remove(m_strFileTmpPath);
    File::Remove(m_strFileTmpInfoPath);
}

void DownloadAttempt::EmptyTemporaryFile() {
    m_file.emplace(m_strFileTmpPath, FileStream::Mode::Write);
    m_start = 0;
}

DownloadAttempt::Outcome DownloadAttempt::FetchBody() {
    HttpRequest request = Request(HttpMethod::Get, kGetTimeoutMs);
    // The range ends one byte past the file; servers cut it to size.
    if (m_order.resume && m_length > 0) request.range = HttpRange{m_start, m_length};

    const auto store = [this](ByteView piece) {
        const int64_t held = m_held + static_cast<int64_t>(piece.size());
        if (m_order.expect.maxSize >= 0 && held > m_order.expect.maxSize) {
            m_refusal = "more bytes than allowed";
            return false;
        }
        // Bytes beyond the announced length mean that the file has changed since, or that the body may never end.
        if (m_total >= 1 && held > m_total) return false;
        // With no length, nothing but the room on the device stops a body short of its bound.
        if (m_total < 1 && held > m_roomUntil && !FindRoom(held)) return false;
        return m_gate->Pass([&] {
            m_file->Write(piece);
            m_held = held;
        });
    };
    const HttpResponse response =
        Http::Send(request, m_gate->Token(), {[this](const HttpResponse& head) { return AcceptHead(head); }, store});

    if (response.status != kRangeNotSatisfiable || m_start == 0) return Judge(response);
    return m_gate->Pass([this] { EmptyTemporaryFile(); }) ? FetchBody() : Stopped(9);
}

bool DownloadAttempt::AcceptHead(const HttpResponse& head) {
    if (head.status != kOk && head.status != kPartialContent) return false;

    // A server that ignores the range sends the whole file, which must not go behind the bytes already held.
    const int64_t offered = head.status == kOk ? 0 : head.rangeStart.value_or(m_start);
    if (offered != m_start && !m_gate->Pass([this] { EmptyTemporaryFile(); })) return false;
    if (offered != m_start) return false;

    m_total = m_length > 0 ? m_length : head.contentLength;
    // Only now, when the server named no length before.
    if (m_length <= 0) m_refusal = Unfit(m_total);
    if (!m_refusal.empty()) return false;
    m_resumedAt = m_start;
    m_held = m_start;
    m_receivingBody = true;
    return true;
}

DownloadAttempt::Outcome DownloadAttempt::Judge(const HttpResponse& response) const {
    const HttpFailure failure = response.failure;
    if (!m_refusal.empty() && !m_gate->IsStopped()) return Failure(kTooLarge, 8, m_refusal);
    if (!m_receivingBody) {
        if (m_gate->IsStopped()) return Stopped(9);
        if (response.status == kPartialContent)
            return Failure(static_cast<int>(HttpFailure::ProtocolViolation), 10, "another range was sent");
        if (response.status != 0 && response.status != kOk) return Failure(response.status, 4, response.reason);
        return Failure(static_cast<int>(failure), 10, response.error);
    }

    if (m_gate->IsStopped())
        return Stopped(failure == HttpFailure::Cancelled ? 6 : failure == HttpFailure::None ? 11 : 7);
    if (failure != HttpFailure::None && failure != HttpFailure::ConnectionClosed)
        return Failure(kBodyBroken, 8, "read time out 2");
    if (failure == HttpFailure::ConnectionClosed || m_held < m_total) return Failure(kBodyBroken, 5, "read time out 1");
    return {};
}

DownloadAttempt::Outcome DownloadAttempt::Verify() {
    m_file->Close();  // a late write failure shows here
    if (!m_order.expect.check) return {};
    const std::string fault = m_order.expect.check(m_strFileTmpPath);
    if (fault.empty()) return {};
    // A retry would only resume those bytes into the same fault.
    if (!m_gate->Pass([this] { DiscardTemporaryFiles(); })) return Stopped(11);
    return Failure(kWrongContent, 12, fault);
}

DownloadAttempt::Outcome DownloadAttempt::MoveIntoPlace() {
    const bool moved = m_gate->Pass([this] {
        try {
            File::Move(m_strFileTmpPath, MakeWayFor(m_order.filePath));
        } catch (const IoError& error) {
            LogFileFailure("m_strFileTmpPath", m_strFileTmpPath, error);
            throw;
        }
        try {
            File::Remove(m_strFileTmpInfoPath);
        } catch (const IoError& error) {
            LogFileFailure("m_strFileTmpInfoPath", m_strFileTmpInfoPath, error);
        }
    });
    return moved ? Outcome() : Stopped(11);
}

std::function<std::string(const std::string& path)> DownloadAttempt::HasCrc(std::string crc) {
    return [crc = std::move(crc)](const std::string& path) {
        try {
            const std::string found = IOHelper::GetFileCRC(path);
            return found == crc ? std::string() : fmt::format("has the CRC {}, not {}", found, crc);
        } catch (const IoError& error) {
            // Something else stands where the bytes were written, and only a new download can replace it.
            return std::string(error.what());
        }
    };
}

/// Whatever stands in the way was left by something else, and would fail every later download too.
std::string DownloadAttempt::MakeWayFor(const std::string& path) const {
    return Folder::MakeWayBelow(m_order.root.empty() ? Path::Parent(m_order.filePath) : m_order.root, path);
}

HttpRequest DownloadAttempt::Request(HttpMethod method, int responseTimeoutMs) const {
    HttpRequest request{.method = method,
                        .url = m_order.url,
                        .host = Utf16Length(m_order.hostName) >= 2 ? m_order.hostName : "",
                        .responseTimeoutMs = responseTimeoutMs,
                        .readTimeoutMs = kReadTimeoutMs};
    // A body that trickles in just inside the read time-out would otherwise take for ever.
    Http::SetDownloadFloor(request, m_order.limits);
    // The bound is of the file, resumed bytes included, and so is kept here.
    request.maxBodySize = std::numeric_limits<size_t>::max();
    return request;
}

DownloadAttempt::Outcome DownloadAttempt::Failure(int code, int place, std::string_view what) const {
    return {code, fmt::format("{} {} {} {}", place, what, m_order.url, m_order.hostName)};
}

DownloadAttempt::Outcome DownloadAttempt::Stopped(int place) const {
    return Failure(kStopped, place, "force stopped");
}

}  // namespace vokri
