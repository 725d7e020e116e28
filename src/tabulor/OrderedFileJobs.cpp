#include "OrderedFileJobs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Characters a job may hold before it waits for its turn.
constexpr qsizetype kHeldCharacters = 1 << 20;

struct Shared;

class Slot final : public JobOutput {
public:
    Slot(Shared& shared, int job) : m_shared(shared), m_job(job) {}
    void write(QString text) override;

    std::deque<QString> pieces;
    qsizetype held = 0;
    bool done = false;

private:
    Shared& m_shared;
    int m_job;
};

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Slot>> slots;
    int head = 0;    // the job being read
    int nextJob = 0; // the next job to start
    int ahead = 1;   // jobs that may run beyond the head
};

void Slot::write(QString text) {
    std::unique_lock lock(m_shared.mutex);
    held += text.size();
    pieces.push_back(std::move(text));
    m_shared.changed.notify_all();
    m_shared.changed.wait(lock, [this] { return m_job == m_shared.head || held < kHeldCharacters; });
}

} // namespace

void RunOrderedJobs(int jobCount, const std::function<void(int job, JobOutput& out)>& runJob,
                    const std::function<void(QString&& text)>& deliver, const std::function<void()>& tick) {
    if (jobCount <= 0)
        return;
    Shared shared;
    for (int j = 0; j < jobCount; ++j)
        shared.slots.push_back(std::make_unique<Slot>(shared, j));
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, jobCount);
    shared.ahead = 2 * threads;

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&shared, &runJob, jobCount] {
            for (;;) {
                int job;
                {
                    std::unique_lock lock(shared.mutex);
                    shared.changed.wait(lock, [&] {
                        return shared.nextJob >= jobCount || shared.nextJob < shared.head + shared.ahead;
                    });
                    if (shared.nextJob >= jobCount)
                        return;
                    job = shared.nextJob++;
                }
                Slot& slot = *shared.slots[job];
                runJob(job, slot);
                std::lock_guard lock(shared.mutex);
                slot.done = true;
                shared.changed.notify_all();
            }
        });
    }

    std::deque<QString> taken;
    auto lastTick = std::chrono::steady_clock::now();
    while (shared.head < jobCount) {
        bool headDone = false;
        {
            std::unique_lock lock(shared.mutex);
            Slot& slot = *shared.slots[shared.head];
            shared.changed.wait_for(lock, std::chrono::milliseconds(50),
                                    [&slot] { return slot.done || !slot.pieces.empty(); });
            taken.swap(slot.pieces);
            slot.held = 0;
            headDone = slot.done && taken.empty();
            if (headDone) {
                shared.slots[shared.head].reset();
                ++shared.head;
            }
            shared.changed.notify_all();
        }
        for (QString& piece : taken)
            deliver(std::move(piece));
        taken.clear();
        const auto now = std::chrono::steady_clock::now();
        if (tick && now - lastTick >= std::chrono::milliseconds(50)) {
            lastTick = now;
            tick();
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    if (tick)
        tick();
}
