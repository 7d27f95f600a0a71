#pragma once
// An analytics service a person can read: every report becomes one JSON line appended to a file
// ("analytics/<name>.jsonl" in the data folder). The main thread only queues the report; a serial
// queue on the worker pool turns queued reports into text and writes them in batches, so a frame
// never waits on the disk. A file that cannot be written loses this service's reports from then on,
// with one log line; nothing else notices.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsService.h"
#include "engine/threading/BoundedScheduler.h"

namespace engine {

class LocalAnalyticsService : public AnalyticsService {
public:
    struct Options {
        // Whether Initialize succeeds, and after how many seconds of game time it answers.
        bool initialises = true;
        float readyDelay = 0.f;
        // The deferred deep link's target address (empty: none).
        std::string deepLink;
    };
    // `path` empty: reports are counted as lost from the start (no data folder).
    LocalAnalyticsService(std::string name, std::string path, Options options);
    // Waits for the queued reports to reach the file.
    ~LocalAnalyticsService() override;

    // "<data folder>/analytics/<name>.jsonl", the folder made on the way; empty without a data folder.
    static std::string DefaultPath(const std::string& name);

    const std::string& Name() const override { return m_Name; }
    void Initialize(std::function<void(bool ready)> done) override;
    bool IsInitialized() const override { return m_Shared->initialized; }
    void Send(AnalyticsRecord record) override;
    void FetchDeferredAppLink(std::function<void(std::string target, std::string url)> done) override;

    // Blocks until every report queued so far is written or lost (tests, shutdown).
    void Flush();
    const std::string& Path() const { return m_Path; }

private:
    struct Stamped {
        int64_t unixMillis;
        AnalyticsRecord record;
    };
    struct Shared {
        std::mutex mutex;
        std::vector<Stamped> pending;
        bool scheduled = false;
        std::atomic<bool> broken = false;
        bool initialized = false;  // main thread
    };
    static void Drain(const std::shared_ptr<Shared>& shared, const std::string& path,
                      const std::string& name);

    std::string m_Name;
    std::string m_Path;
    Options m_Options;
    std::shared_ptr<Shared> m_Shared;
    BoundedScheduler m_Queue{1};
    Task m_Last;
};

}  // namespace engine
