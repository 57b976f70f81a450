#pragma once
// Pictures decoded on worker threads ahead of their first draw, into memory
// only: the main thread takes each result when it needs the pixels (and
// uploads them), or decodes a picture itself when no worker has begun it.
// What the workers decode counts against the decoded-pixel budget from the
// moment they start.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct DecodeJob {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::size_t pixelBytes = 0;  // what the decoded picture holds
    std::mutex mutex;
    std::condition_variable done;
    enum class State { Queued, Running, Done, Taken } state = State::Queued;
    std::size_t reserved = 0;  // counted as pending from the start until the job goes
    bool ok = false;
    std::vector<uint8_t> rgba;
    std::string reason;
    ~DecodeJob();
};

class DecodeAhead {
public:
    // `budget` is read on every start: a worker begins a picture only while
    // what is held and pending leaves room for it.
    DecodeAhead(unsigned threads, const std::atomic<std::size_t>& budget);
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    std::shared_ptr<DecodeJob> submit(std::shared_ptr<const std::vector<uint8_t>> bytes, std::size_t pixelBytes);

    // On the main thread. True with the worker's result (waiting for one
    // under way); false when no worker began it: the caller decodes it.
    static bool take(DecodeJob& job, bool& ok, std::vector<uint8_t>& rgba, std::string& reason);

    // Decoded (or being decoded) by workers, for jobs still alive.
    static std::size_t pendingBytes();
    // Whole decodes by workers so far.
    static std::size_t decodeCount();

private:
    void work();
    const std::atomic<std::size_t>& _budget;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::weak_ptr<DecodeJob>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace engine
