#pragma once
// A few threads that run one task at a time beside the calling thread,
// which never waits for them to start: Open hands them the task and
// returns at once, and a worker that wakes only after Close skips it.
// Close asks the task to end (Closing() turns true; the task polls it) and
// waits only for the workers that began it. The workers sleep between
// tasks.
//
// Everything the caller wrote before Open is visible to the task, and
// everything the task wrote is visible to the caller after Close.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Waits until done() holds, spinning at first (the threads of a task hand
// each other work within microseconds) and then giving the processor up
// between looks, so that a thread the system has not run yet gets to.
template <class Done>
void SpinUntil(Done done) {
    // Looks before the processor is given up.
    constexpr int kSpins = 4096;
    for (int spins = 0; !done(); ++spins) {
        if (spins < kSpins) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
}

class WorkerPool {
  public:
    // A task: called once per worker with the worker's number.
    using Task = void (*)(void* context, int worker);

    // The threads are named `name` and their number (at most 15 characters
    // in all are kept), so that profiles and debuggers tell them apart.
    explicit WorkerPool(const char* name = "worker") : name_(name) {}
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Stops the workers there are and starts `workers` new ones, each kept
    // on a processor of its own when there are enough (see
    // support/worker_placement.h). Only while no task is open.
    void Resize(int workers);
    int Size() const { return static_cast<int>(threads_.size()); }

    // Starts task(context, worker) on every worker and returns at once.
    void Open(Task task, void* context);
    // True from Close on: the task should return soon.
    bool Closing() const { return !open_.load(std::memory_order_relaxed); }
    // Ends the open task: returns once no worker is still in it.
    void Close();
    // Waits until every worker has run the open task to its end (for
    // tests that need the task's whole work done).
    void Finish();

  private:
    void Run(int worker, int processor);
    void StopThreads();

    const char* name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::thread> threads_;
    // Under mutex_: the task of the latest Open, its number and whether
    // the threads are to end.
    Task task_ = nullptr;
    void* context_ = nullptr;
    uint64_t generation_ = 0;
    bool quit_ = false;
    // Whether a task is open and which Open it came from, and the workers
    // inside a task.
    std::atomic<bool> open_{false};
    std::atomic<uint64_t> openGeneration_{0};
    std::atomic<int> active_{0};
    // Workers that have run the open task (reset by Open).
    std::atomic<int> finished_{0};
};
