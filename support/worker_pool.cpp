#include "support/worker_pool.h"

#include <pthread.h>

#include <cstdio>

#include "support/worker_placement.h"

WorkerPool::~WorkerPool() {
    StopThreads();
}

void WorkerPool::StopThreads() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    quit_ = false;
}

void WorkerPool::Resize(int workers) {
    StopThreads();
    const std::vector<int> placed =
        PlaceWorkers(ProcessorsOfThisThread(), ProcessorOfThisThread(), workers);
    for (int i = 0; i < workers; ++i) {
        const int processor = placed.empty() ? -1 : placed[i];
        threads_.emplace_back(&WorkerPool::Run, this, i, processor);
    }
}

void WorkerPool::Open(Task task, void* context) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = task;
        context_ = context;
        generation_ += 1;
        finished_.store(0, std::memory_order_relaxed);
        openGeneration_.store(generation_, std::memory_order_seq_cst);
        open_.store(true, std::memory_order_seq_cst);
    }
    wake_.notify_all();
}

void WorkerPool::Close() {
    // Sequentially consistent with the workers' entry below: either a
    // worker sees the task closed, or this sees the worker inside it.
    open_.store(false, std::memory_order_seq_cst);
    SpinUntil([this] { return active_.load(std::memory_order_seq_cst) == 0; });
}

void WorkerPool::Finish() {
    SpinUntil([this] { return finished_.load(std::memory_order_acquire) == Size(); });
}

void WorkerPool::Run(int worker, int processor) {
    // Linux keeps 15 characters of a thread's name.
    char name[16];
    std::snprintf(name, sizeof name, "%s-%d", name_, worker);
    pthread_setname_np(pthread_self(), name);
    // A processor the system refuses leaves the worker to the scheduler.
    if (processor >= 0) KeepThisThreadOn(processor);
    uint64_t seen = 0;
    for (;;) {
        Task task;
        void* context;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            task = task_;
            context = context_;
        }
        active_.fetch_add(1, std::memory_order_seq_cst);
        // A worker that wakes after its task was closed (and perhaps after
        // the next one was opened, which it will see on its next turn)
        // leaves it alone.
        if (open_.load(std::memory_order_seq_cst) &&
            openGeneration_.load(std::memory_order_seq_cst) == seen) {
            task(context, worker);
            // Only while the task is open, so always before the Close that
            // precedes the next Open and its reset.
            finished_.fetch_add(1, std::memory_order_release);
        }
        active_.fetch_sub(1, std::memory_order_seq_cst);
    }
}
