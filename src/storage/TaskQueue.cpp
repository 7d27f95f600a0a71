#include "storage/TaskQueue.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <semaphore>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "engine/threading/ThreadPool.h"

namespace ws {

namespace {
constexpr int kSyncSpinMicroseconds = 200;
}  // namespace

std::shared_mutex TaskQueue::_lock;
std::map<std::string, std::shared_ptr<TaskQueue>> TaskQueue::_globalQueues;

TaskQueue::TaskQueue(int concurrentCount) {
    if (concurrentCount < 0) concurrentCount = 1;
    try {
        _scheduler = std::make_shared<engine::BoundedScheduler>(concurrentCount);
    } catch (const std::exception& e) {
        engine::Log::Error("TaskQueue", std::string("invalid argument: concurrentCount (") + e.what() + ")");
    }
    engine::MainThreadDispatcher::Instance();
}

std::shared_ptr<TaskQueue> TaskQueue::CreateGlobalQueue(const std::string& tag, int concurrentCount) {
    if (tag.empty()) {
        engine::Log::Error("TaskQueue", "invalid argument: tag is empty");
        return nullptr;
    }
    {
        std::shared_lock<std::shared_mutex> read(_lock);
        auto it = _globalQueues.find(tag);
        if (it != _globalQueues.end()) return it->second;
    }
    std::unique_lock<std::shared_mutex> write(_lock);
    // Second look: another thread may have created it while we waited for the lock.
    auto it = _globalQueues.find(tag);
    if (it != _globalQueues.end()) return it->second;
    auto queue = std::make_shared<TaskQueue>(concurrentCount);
    if (!queue->IsValid()) return nullptr;
    _globalQueues.emplace(tag, queue);
    return queue;
}

std::shared_ptr<TaskQueue> TaskQueue::CreateGlobalSerialQueue(const std::string& tag) {
    return CreateGlobalQueue(tag, 1);
}

std::shared_ptr<TaskQueue> TaskQueue::CreateGlobalConcurrentQueue(const std::string& tag) {
    return CreateGlobalQueue(tag, DefaultConcurrentCount);
}

std::shared_ptr<TaskQueue> TaskQueue::DefaultSerailQueue() {
    return CreateGlobalSerialQueue(DefaultSerialQueueTag);
}

std::shared_ptr<TaskQueue> TaskQueue::DefaultConcurrentQueue() {
    return CreateGlobalConcurrentQueue(DefaultConcurrentQueueTag);
}

std::shared_ptr<TaskQueue> TaskQueue::CreateSerialQueue() {
    return std::make_shared<TaskQueue>(1);
}

std::shared_ptr<TaskQueue> TaskQueue::CreateConcurrentQueue() {
    return std::make_shared<TaskQueue>(DefaultConcurrentCount);
}

engine::Task TaskQueue::Refused() const {
    return engine::Task::Failed(std::make_exception_ptr(std::invalid_argument("concurrentCount")));
}

engine::Task TaskQueue::RunAsync(std::function<void()> action) {
    if (!_scheduler) return Refused();
    return _scheduler->Start(std::move(action));
}

engine::Task TaskQueue::RunAsync(std::function<void()> action, float delay) {
    if (!_scheduler) return Refused();
    // Truncated to whole milliseconds; capped so a huge delay cannot overflow the conversion.
    // Multiplied in float so 0.01 s is 10 ms, not 9.999.
    float msCount = delay > 0.f ? std::min(delay * 1000.f, 2147483520.f) : 0.f;
    auto ms = std::chrono::milliseconds(static_cast<long long>(msCount));
    engine::Task started = engine::Task::Pending();
    std::shared_ptr<engine::BoundedScheduler> scheduler = _scheduler;
    // The delay is kept by the pool's timer, not by a sleeping worker, so shutting down never waits for
    // it; a delay cut short by shutdown fails the task.
    engine::ThreadPool::Shared().SubmitAfter(
        ms,
        [scheduler, started, action = std::move(action)]() mutable {
            started.Run([&] { scheduler->Start(std::move(action)); });
        },
        [started] {
            started.Complete(std::make_exception_ptr(std::runtime_error("shut down before the delay ended")));
        });
    return started;
}

engine::Task TaskQueue::RunSync(std::function<void()> action) {
    if (!_scheduler) return Refused();
    if (_scheduler->IsOwnWorkerThread()) return _scheduler->RunSynchronously(std::move(action));
    engine::Task task = _scheduler->Start(std::move(action));
    // A statement takes microseconds; sleeping on the task would add a thread wake-up of about as long
    // again to every one. Polling for a short while first keeps the hand-back cheap, and anything longer
    // still sleeps.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kSyncSpinMicroseconds);
    while (!task.IsDone() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    task.Wait();
    return task;
}

void TaskQueue::RunSyncOnMainThread(std::function<void()> action) {
    auto& dispatcher = engine::MainThreadDispatcher::Instance();
    if (dispatcher.IsMainThread()) {
        try {
            if (action) action();
        } catch (const std::exception& e) {
            engine::Log::Error("TaskQueue", std::string("main-thread action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("TaskQueue", "main-thread action failed with an unknown exception");
        }
        return;
    }
    // The waiter is released once the posted action has run (even when it throws), or when the action
    // is dropped without running (the dispatcher cleared or shut down): whichever way the last holder
    // of `release` lets go. It can never hang on a frame loop that has gone.
    auto semaphore = std::make_shared<std::binary_semaphore>(0);
    std::shared_ptr<void> release(nullptr, [semaphore](void*) { semaphore->release(); });
    dispatcher.Post([release = std::move(release), action = std::move(action)]() mutable {
        std::shared_ptr<void> once = std::move(release);
        if (action) action();
    });
    semaphore->acquire();
}

void TaskQueue::RunAsyncOnMainThread(std::function<void()> action) {
    engine::MainThreadDispatcher::Instance().Post(std::move(action));
}

void TaskQueue::RunAsyncOnMainThread(std::function<void()> action, float delay) {
    engine::MainThreadDispatcher::Instance().Post(std::move(action), delay > 0.f ? delay : 0.f);
}

}  // namespace ws
