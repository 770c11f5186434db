#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/StopGate.h"
#include "platform/io/File.h"
#include "platform/io/Http.h"

namespace vokri {

/// One try at fetching a URL into a file: the job record that `DownloadOne` shares with its worker.
///
/// The body collects in "<target>.tmp" and is renamed once whole, so the target is never half written.
/// "<target>.tmp.info" holds the length that those bytes belong to and the URL they came from; they are resumed only
/// while both agree. A body that cannot fit, past its bound or past the room on the device, fails as `kTooLarge`, and
/// both files go, as they could only be resumed into the same failure.
class DownloadAttempt {
public:
    // Any other code is an HTTP status or an `engine::HttpFailure`.
    static constexpr int kSuccess = 0;
    static constexpr int kStopped = 1;
    static constexpr int kBodyBroken = 408;
    static constexpr int kTooLarge = static_cast<int>(engine::HttpFailure::TooLarge);
    /// The whole body is not what the caller expects of it.
    static constexpr int kWrongContent = static_cast<int>(engine::HttpFailure::ProtocolViolation);

    /// What a file must be before it takes its name.
    struct Expectation {
        /// A longer body fails the attempt as soon as it is announced or passes the mark; below 0 for none.
        int64_t maxSize = -1;
        /// Says why the whole file at the path is not what was asked for, or "" when it is. Runs on the worker.
        std::function<std::string(const std::string& path)> check;
    };

    struct Order {
        std::string url;
        std::string hostName;  ///< For the Host header, when `url` holds a bare address.
        std::string filePath;
        /// Where `filePath` begins: no link below it is followed, and what stands in the way there is removed. With
        /// none, the target's own folder.
        std::string root;
        bool resume = true;
        /// What the bytes held are known by: the URL that the download was asked for, before HTTP DNS.
        std::string source;
        Expectation expect;
        /// The download floor, and the room that a body of no announced length leaves free.
        engine::Settings::Limits limits;
    };

    struct Outcome {
        int code = kSuccess;
        std::string text;  ///< Starts with a number that tells where the failure arose.
    };

    enum class Stage { Queued, AskingLength, Receiving, Done };

    static std::string TemporaryPathOf(const std::string& target) { return target + ".tmp"; }
    static std::string LengthPathOf(const std::string& target) { return TemporaryPathOf(target) + ".info"; }

    /// An expectation that the file has this CRC text. A file that is not a regular one, or cannot be read, has none.
    static std::function<std::string(const std::string& path)> HasCrc(std::string crc);

    DownloadAttempt(Order order, std::shared_ptr<engine::StopGate> gate);

    /// Blocks until the attempt is over. For the worker.
    void Run() noexcept;

    // For the owner, at any time.
    Stage GetStage() const { return m_stage; }
    int64_t Held() const { return m_held; }
    /// These two are set before `Held` first moves. The total is below 1 when the server names none.
    int64_t ResumedAt() const { return m_resumedAt; }
    int64_t Total() const { return m_total; }

    /// Valid once the stage is `Done`.
    const Outcome& GetOutcome() const { return m_outcome; }

private:
    Outcome Transfer();
    void OpenTemporaryFile();
    void EmptyTemporaryFile();
    void DiscardTemporaryFiles();
    /// Why a body of this length cannot be taken, or "" when it can or the length is unknown.
    std::string Unfit(int64_t length) const;
    /// Whether the file system has room for `held` bytes and the margin after them; notes the refusal when not.
    bool FindRoom(int64_t held);
    /// Whether the file system has fallen below the margin, which makes a failure to write one of room.
    bool IsFull() const;
    Outcome FetchBody();
    bool AcceptHead(const engine::HttpResponse& head);
    Outcome Judge(const engine::HttpResponse& response) const;
    Outcome Verify();
    Outcome MoveIntoPlace();
    std::string MakeWayFor(const std::string& path) const;

    engine::HttpRequest Request(engine::HttpMethod method, int responseTimeoutMs) const;
    Outcome Failure(int code, int place, std::string_view what) const;
    Outcome Stopped(int place) const;

    const Order m_order;
    const std::string m_strFileTmpPath;
    const std::string m_strFileTmpInfoPath;
    const std::shared_ptr<engine::StopGate> m_gate;

    // The worker's own.
    std::optional<engine::FileStream> m_file;
    int64_t m_length = -1;
    int64_t m_start = 0;
    bool m_receivingBody = false;
    std::string m_refusal;    ///< Why the body cannot become the file: too long for its bound or for the free space.
    int64_t m_roomUntil = 0;  ///< Of a body of no announced length: how far it may go before the room is looked at.

    std::atomic<Stage> m_stage = Stage::Queued;
    std::atomic<int64_t> m_resumedAt = 0;
    std::atomic<int64_t> m_held = 0;
    std::atomic<int64_t> m_total = 0;
    Outcome m_outcome;
};

}  // namespace vokri
