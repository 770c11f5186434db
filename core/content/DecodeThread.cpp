/*
 * Unscrambles bundles on a single background worker, so that the main thread need not wait. Making
 * a request puts a copy of it into the queue of the `DecodeThread` component; the worker takes it
 * out, processes it and sets its flag. Request and worker share a `Record`, component and worker
 * share a `Queue`, and either side can therefore go away first. Requests made before the
 * component's first frame wait in the queue until the worker starts.
 */
#include "core/content/DecodeThread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/content/ABAssetInfo.h"
#include "platform/base/ThreadPool.h"

namespace vokri {
using namespace engine;

// The constructors fill either `filename` or `input`; without an `input`, the worker reads the
// file.
struct AsyncDecodeRequest::Record {
    std::string filename;
    std::shared_ptr<const Bytes> input;
    std::optional<Bytes> output;  ///< The worker's until `isDone`.
    std::atomic<bool> isDone = false;
};

AsyncDecodeRequest::AsyncDecodeRequest(std::string filename) : m_record(std::make_shared<Record>()) {
    // The record must be filled before `Handle`, as the worker may read it as soon as it is
    // queued.
    m_record->filename = std::move(filename);
    DecodeThread::Handle(*this);
}

AsyncDecodeRequest::AsyncDecodeRequest(std::shared_ptr<const Bytes> buf) : m_record(std::make_shared<Record>()) {
    m_record->input = std::move(buf);
    DecodeThread::Handle(*this);
}

bool AsyncDecodeRequest::IsDone() const {
    // Pairs with the release in `Process`: whoever sees true here also sees the finished `output`.
    return m_record->isDone.load(std::memory_order_acquire);
}

const std::string& AsyncDecodeRequest::filename() const {
    return m_record->filename;
}

const Bytes* AsyncDecodeRequest::buffer() const {
    return IsDone() && m_record->output ? &*m_record->output : m_record->input.get();
}

// Meant to be called once per job: the result is moved out of the record that all copies of the
// request share. Without a result, the input is copied, as others may hold it too.
std::optional<Bytes> AsyncDecodeRequest::TakeBuffer() {
    if (IsDone() && m_record->output) return std::move(m_record->output);
    return m_record->input ? std::optional(*m_record->input) : std::nullopt;
}

void AsyncDecodeRequest::Process() const {
    Record& record = *m_record;
    Guarded([&record] {
        // A pipe or a device in the bundle's place would hold the worker, and every load after, for good.
        Bytes bytes = record.input ? *record.input : ABAssetInfo::ReadDownloaded(record.filename);
        // Works in place, hence the copy of the shared input above. `output` is set last, so that
        // a failure leaves it empty.
        ABAssetInfo::DecodeBundle(bytes);
        record.output = std::move(bytes);
    });
    record.isDone.store(true, std::memory_order_release);
}

/// What the component shares with its worker, which may outlive it.
struct DecodeThread::Queue {
    /// Waits for the oldest request. Nothing once the worker is to end.
    std::optional<AsyncDecodeRequest> Take() {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so requests queued before the worker came are
        // not missed.
        sendDone.wait(lock, [this] { return isExit || !requests.empty(); });
        if (isExit) return std::nullopt;
        AsyncDecodeRequest request = std::move(requests.front());
        requests.pop_front();
        return request;
    }

    std::mutex mutex;
    std::condition_variable sendDone;
    std::deque<AsyncDecodeRequest> requests;
    bool isExit = false;
};

DecodeThread::DecodeThread() : m_queue(std::make_shared<Queue>()) {}

Ref<DecodeThread> DecodeThread::Inst() {
    if (!_inst) {
        _inst = SceneObject::Create("Decode Thread")->AddComponent<DecodeThread>();
        _inst->Object()->KeepAcrossScenes();
    }
    return _inst;
}

void DecodeThread::Handle(const AsyncDecodeRequest& req) {
    Queue& queue = *Inst()->m_queue;
    const std::lock_guard lock(queue.mutex);
    queue.requests.push_back(req);
    queue.sendDone.notify_one();
}

void DecodeThread::OnFirstFrame() {
    // The lambda holds its own reference to the queue, which keeps it alive after the component is
    // destroyed.
    ThreadPool::Run([queue = m_queue] { HandleThread(*queue); });
}

void DecodeThread::OnDestroy() {
    // Lets the next `Inst` create a new component, with a queue of its own.
    if (_inst == this) _inst = nullptr;
    const std::lock_guard lock(m_queue->mutex);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    m_queue->isExit = true;
    m_queue->sendDone.notify_one();
}

void DecodeThread::HandleThread(Queue& queue) {
    while (const std::optional<AsyncDecodeRequest> request = queue.Take()) request->Process();
}

}  // namespace vokri
