/*
 * Measures how fast messages reach a listener over a local connection, against a bare loop that
 * splits the same bytes, and what a long backlog costs the message queue. In the first two
 * benchmarks `StartFlood` sends from a thread of its own, while the benchmark's thread works until
 * it has counted every message of the iteration. `TakeOldest` uses a `MessageQueue` alone, without
 * a socket. The marks at the end compare the times.
 */
#include <cstring>
#include <thread>

#include "bench/support/Harness.h"
#include "network/socket/DataPackDefault.h"
#include "network/socket/GameSocket.h"
#include "network/socket/MessageQueue.h"
#include "platform/io/Tcp.h"
#include "platform/scene/World.h"

namespace vokri::bench {
namespace {
using namespace engine;

constexpr size_t kMessageSize = 64;
constexpr int64_t kMessagesPerBlock = 1000;
constexpr int64_t kMessages = 2'000'000;

/// Sends one iteration's messages as fast as the socket takes them.
std::jthread StartFlood(TcpSocket& socket) {
    // The thread holds the socket by reference, so the socket must outlive it. A `jthread` joins
    // when it is destroyed, here at the end of each iteration.
    return std::jthread([&socket] {
        const Bytes frame = DataPackDefault().Pack(Bytes(kMessageSize), false);
        Bytes block;
        for (int64_t i = 0; i < kMessagesPerBlock; ++i) block.insert(block.end(), frame.begin(), frame.end());
        // 2,000,000 messages in blocks of 1000 make 2000 sends. The total must stay a multiple of
        // the block, or the surplus would run into the next iteration.
        for (int64_t sent = 0; sent < kMessages; sent += kMessagesPerBlock) socket.Send(block);
    });
}

/// The least that any client must do: read 4096 bytes at a time, find the frames, and look at each type in place.
void BareReceiveAndSplit(benchmark::State& state) {
    TcpListener listener;
    TcpSocket client("127.0.0.1", listener.Port(), TcpSocket::kNoTimeout);
    TcpSocket server = listener.Accept().value();
    uint8_t buffer[2 * 4096];
    for (auto _ : state) {
        const std::jthread flood = StartFlood(server);
        size_t held = 0;
        for (int64_t count = 0; count < kMessages;) {
            // Less than one frame is left at the front after each split, so a further 4096 bytes
            // fit into a buffer of twice that size.
            held += client.Receive({buffer + held, 4096});
            size_t next = 0;
            while (held - next >= 4) {
                // The length is big-endian and covers the whole frame, header included: bytes 1
                // and 2 would give 258. The loop asks for four bytes because the length ends at
                // the fourth.
                const size_t length = buffer[next + 2] << 8 | buffer[next + 3];
                if (held - next < length) break;
                int32_t type;
                std::memcpy(&type, buffer + next + 4, sizeof type);
                benchmark::DoNotOptimize(type);
                next += length;
                ++count;
            }
            // Brings the unfinished frame to the front. `held` is reduced within the call, so it
            // is also the number of bytes to move.
            std::memmove(buffer, buffer + next, held -= next);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

struct CountingListener : IGameSocketListener {
    bool HandleNetMsg(int, ByteView, int, const std::string&) override { return ++count; }
    bool HandleNetStatus(int, const std::string&, const std::string&, const std::string&, int) override { return true; }
    std::string AcceptSocketKey() const override { return {}; }
    int GetSocketListenerPriority() const override { return 0; }

    int64_t count = 0;
};

void MessagesToAListener(benchmark::State& state) {
    TcpListener listener;
    CountingListener counter;
    GameSocket::Init();
    GameSocket::RegistListener(&counter);
    GameSocket::CreateSock("game", GameSocket::kGame, 0, {}, 0);
    GameSocket::Connect("game", "127.0.0.1", listener.Port(), "", 0);
    TcpSocket server = listener.Accept().value();
    for (auto _ : state) {
        const std::jthread flood = StartFlood(server);
        for (counter.count = 0; counter.count < kMessages;) World::Get().Step(0);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    GameSocket::CleanAll();
}

/// Takes ten messages for every ten that arrive, with a steady number waiting.
void TakeOldest(benchmark::State& state) {
    constexpr int kPerRead = 10;
    const Bytes payload(kMessageSize);
    MessageQueue queue;
    MessageQueue::Batch read;
    const auto arrive = [&] {
        for (int i = 0; i < kPerRead; ++i) read.Add(1, payload);
        queue.Push(read);
    };

    // For 100,000 this pushes 10,000 batches. Each round then takes ten messages and adds ten, so
    // the backlog keeps its size.
    for (int waiting = 0; waiting < state.range(0); waiting += kPerRead) arrive();
    for (auto _ : state) {
        for (int i = 0; i < kPerRead; ++i) benchmark::DoNotOptimize(queue.Take());
        arrive();
    }
    state.SetItemsProcessed(state.iterations() * kPerRead);
}

// Real time, since the processor time of the benchmark's thread would leave out the sending thread
// and any waiting.
BENCHMARK(BareReceiveAndSplit)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MessagesToAListener)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TakeOldest)->Arg(10)->Arg(100'000);

const RatioMark kRate("64-byte messages to a listener against a bare loop", "MessagesToAListener",
                      "BareReceiveAndSplit", 2);
// The allowance is for the processor's cache, which 100,000 messages do not fit.
const RatioMark kBacklog("Taking a message with 100,000 waiting against 10", "TakeOldest/100000", "TakeOldest/10", 1.5);

}  // namespace
}  // namespace vokri::bench
