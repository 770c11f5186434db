#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Bytes.h"
#include "platform/scene/Component.h"

namespace vokri {

/// One bundle for the decode worker to unscramble. Making a request starts it, on the main thread; a routine can wait
/// for it. Copies name the same job.
class AsyncDecodeRequest {
public:
    explicit AsyncDecodeRequest(std::string filename);
    /// The worker unscrambles a copy.
    explicit AsyncDecodeRequest(std::shared_ptr<const Bytes> buf);

    /// Whether it succeeded or not.
    bool IsDone() const;
    bool keepWaiting() const { return !IsDone(); }

    const std::string& filename() const;
    /// The unscrambled bytes. Until then, and after a failure, what was given: null for a file.
    const Bytes* buffer() const;
    /// Hands over what `buffer` shows, without a copy of the result.
    std::optional<Bytes> TakeBuffer();

private:
    friend class DecodeThread;
    struct Record;

    void Process() const;

    std::shared_ptr<Record> m_record;
};

/// Owns the one worker that reads and unscrambles bundles, in the order they were asked for. The worker runs from the
/// component's first frame until it is destroyed; what is still queued then is never done.
class DecodeThread final : public engine::Component {
public:
    /// Created when there is none, and kept across scene loads.
    static Ref<DecodeThread> Inst();
    static void Handle(const AsyncDecodeRequest& req);

    DecodeThread();

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    struct Queue;

    static void HandleThread(Queue& queue);

    static inline Ref<DecodeThread> _inst;

    std::shared_ptr<Queue> m_queue;
};

}  // namespace vokri
