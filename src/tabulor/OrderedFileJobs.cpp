/*
 * Runs numbered jobs on worker threads and hands their output to the calling thread strictly in
 * job order. Each job writes pieces into its own Slot, and the calling thread drains only the slot
 * of the head job, so later jobs' pieces wait in their slots. Shared holds one mutex and one
 * condition variable that every state change signals. Workers start a job only while it lies fewer
 * than `ahead` jobs past the head, and a writer that is not the head blocks once its slot holds
 * kHeldCharacters.
 */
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

// Characters (or bytes) a job may hold before it waits for its turn.
constexpr qsizetype kHeldCharacters = 1 << 20;

template <typename Piece> struct Shared;

template <typename Piece> class Slot final : public PieceOutput<Piece> {
public:
    Slot(Shared<Piece>& shared, int job) : m_shared(shared), m_job(job) {}
    void write(Piece piece) override {
        std::unique_lock lock(m_shared.mutex);
        held += piece.size();
        pieces.push_back(std::move(piece));
        m_shared.changed.notify_all();
        // The wait comes after the piece is stored, so no piece is lost. The head's writer never
        // blocks, and any other writer waits until the reader drains its slot (held back to 0) or
        // its job becomes the head.
        m_shared.changed.wait(lock, [this] { return m_job == m_shared.head || held < kHeldCharacters; });
    }

    std::deque<Piece> pieces;
    qsizetype held = 0;
    bool done = false;

private:
    Shared<Piece>& m_shared;
    int m_job;
};

template <typename Piece> struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Slot<Piece>>> slots;
    int head = 0;    // the job being read
    int nextJob = 0; // the next job to start
    int ahead = 1;   // jobs that may run beyond the head
};

template <typename Piece>
void RunJobs(int jobCount, const std::function<void(int job, PieceOutput<Piece>& out)>& runJob,
             const std::function<void(Piece&& piece)>& deliver, const std::function<void()>& tick) {
    if (jobCount <= 0)
        return;
    Shared<Piece> shared;
    for (int j = 0; j < jobCount; ++j)
        shared.slots.push_back(std::make_unique<Slot<Piece>>(shared, j));
    // There is one thread per core, but no more threads than jobs; a hardware_concurrency of 0
    // clamps to 1. With 4 threads, jobs up to head + 7 may be started.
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
                Slot<Piece>& slot = *shared.slots[job];
                runJob(job, slot);
                std::lock_guard lock(shared.mutex);
                slot.done = true;
                shared.changed.notify_all();
            }
        });
    }

    std::deque<Piece> taken;
    auto lastTick = std::chrono::steady_clock::now();
    while (shared.head < jobCount) {
        bool headDone = false;
        {
            std::unique_lock lock(shared.mutex);
            Slot<Piece>& slot = *shared.slots[shared.head];
            // The 50 ms timeout lets tick run even while the head job writes nothing for a long
            // time.
            shared.changed.wait_for(lock, std::chrono::milliseconds(50),
                                    [&slot] { return slot.done || !slot.pieces.empty(); });
            taken.swap(slot.pieces);
            slot.held = 0;
            // The head counts as finished only when it is done and nothing was left, so pieces
            // written just before done are delivered first; then its slot is freed and the next
            // job becomes the head.
            headDone = slot.done && taken.empty();
            if (headDone) {
                shared.slots[shared.head].reset();
                ++shared.head;
            }
            shared.changed.notify_all();
        }
        // Delivery happens outside the lock, so workers keep writing meanwhile.
        for (Piece& piece : taken)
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

} // namespace

void RunOrderedJobs(int jobCount, const std::function<void(int job, JobOutput& out)>& runJob,
                    const std::function<void(QString&& text)>& deliver, const std::function<void()>& tick) {
    RunJobs<QString>(jobCount, runJob, deliver, tick);
}

void RunOrderedJobs(int jobCount, const std::function<void(int job, JobBytesOutput& out)>& runJob,
                    const std::function<void(QByteArray&& bytes)>& deliver,
                    const std::function<void()>& tick) {
    RunJobs<QByteArray>(jobCount, runJob, deliver, tick);
}
