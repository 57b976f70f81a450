/*
 * Decodes PNG data on worker threads so that pixels can be ready before they are needed. submit
 * queues a job, a worker claims it and decodes it without holding a lock, and take either collects
 * the result or leaves the decoding to its caller. The job's state, guarded by the job's own
 * mutex, settles who does the work; a separate mutex guards the queue and the stop flag.
 */
#include "DecodeAhead.h"

#include "engine/Image.h"
#include "engine/Texture.h"

namespace engine {

namespace {
std::atomic<std::size_t> g_pending{0};
std::atomic<std::size_t> g_decodes{0};
}  // namespace

// Until the job dies, its reserved bytes count against the budget, even while finished pixels wait
// to be taken.
DecodeJob::~DecodeJob() { g_pending -= reserved; }

std::size_t DecodeAhead::pendingBytes() { return g_pending.load(std::memory_order_relaxed); }
std::size_t DecodeAhead::decodeCount() { return g_decodes.load(std::memory_order_relaxed); }

DecodeAhead::DecodeAhead(unsigned threads, const std::atomic<std::size_t>& budget) : _budget(budget) {
    for (unsigned i = 0; i < threads; ++i) _threads.emplace_back([this] { work(); });
}

DecodeAhead::~DecodeAhead() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock so that a worker about to sleep cannot miss the wake-up and leave
        // join waiting.
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
}

std::shared_ptr<DecodeJob> DecodeAhead::submit(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                      std::size_t pixelBytes) {
    auto job = std::make_shared<DecodeJob>();
    job->bytes = std::move(bytes);
    job->pixelBytes = pixelBytes;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(job);
    }
    _wake.notify_one();
    return job;
}

void DecodeAhead::work() {
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // Jobs still queued are left undone, and take returns false for them.
            if (_stopping) return;
            job = _queue.front().lock();  // a texture already gone needs nothing
            _queue.pop_front();
        }
        if (!job) continue;
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            if (job->state != DecodeJob::State::Queued) continue;
            // Past the budget the main thread decides (it may free room first).
            if (Texture::pixelBytesHeld() + g_pending + job->pixelBytes > _budget.load()) continue;
            // Claimed before the lock is released: from here on take waits for the result instead
            // of having its caller decode the same picture.
            job->state = DecodeJob::State::Running;
            job->reserved = job->pixelBytes;
            g_pending += job->reserved;
        }
        Image image;
        std::string reason;
        ++g_decodes;
        const bool ok = decodePng(*job->bytes, image, reason);
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            job->ok = ok;
            job->rgba = std::move(image.rgba);
            job->reason = std::move(reason);
            job->state = DecodeJob::State::Done;
        }
        job->done.notify_all();
    }
}

bool DecodeAhead::take(DecodeJob& job, bool& ok, std::vector<uint8_t>& rgba, std::string& reason) {
    std::unique_lock<std::mutex> lock(job.mutex);
    if (job.state == DecodeJob::State::Queued || job.state == DecodeJob::State::Taken) {
        // Makes a worker that reaches this job later skip it.
        job.state = DecodeJob::State::Taken;
        return false;
    }
    job.done.wait(lock, [&job] { return job.state == DecodeJob::State::Done; });
    job.state = DecodeJob::State::Taken;
    ok = job.ok;
    rgba = std::move(job.rgba);
    reason = std::move(job.reason);
    // The reservation goes with the job, after the texture holds the pixels.
    return true;
}

}  // namespace engine
