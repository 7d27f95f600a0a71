/*
 * Turns analytics reports into JSON lines on a background queue. Send stamps a report and adds it
 * to a pending list under a mutex, starting a Drain task if none is due; Drain takes the whole
 * list and appends it to the file. Both sides work on a Shared block that the tasks co-own, so a
 * task does not depend on the service object. After a failed write the broken flag stays set and
 * later reports are dropped.
 */
#include "engine/sdk/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/threading/MainThreadDispatcher.h"

namespace engine {

namespace {

nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
    // Keeps the value's own type, so a count is written as 12 and a flag as true, not as quoted
    // text.
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}

std::string IsoTime(int64_t unixMillis) {
    std::time_t secs = std::time_t(unixMillis / 1000);
    std::tm tm{};
    // Fills the local struct instead of the static one gmtime shares, which matters because Drain
    // calls this on a worker thread.
    gmtime_r(&secs, &tm);
    char buf[96];
    // tm_year counts from 1900 and tm_mon from 0. An input of 1500 gives 1970-01-01T00:00:01.500Z.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, int(unixMillis % 1000));
    return buf;
}

}  // namespace

std::string AnalyticsValueText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(double d) const {
            char buf[32];
            // Fifteen significant digits hide binary rounding noise: 0.1 gives "0.1" and 2.0 gives
            // "2".
            std::snprintf(buf, sizeof buf, "%.15g", d);
            return buf;
        }
    };
    return std::visit(Visitor{}, value);
}

LocalAnalyticsService::LocalAnalyticsService(std::string name, std::string path, Options options)
    : m_Name(std::move(name)),
      m_Path(std::move(path)),
      m_Options(std::move(options)),
      m_Shared(std::make_shared<Shared>()) {
    if (m_Path.empty()) {
        // The service still initialises and answers as usual; Send just returns early.
        m_Shared->broken = true;
        Log::Warning("analytics", m_Name + ": no data folder, its reports are not kept");
    }
}

LocalAnalyticsService::~LocalAnalyticsService() {
    Flush();
}

std::string LocalAnalyticsService::DefaultPath(const std::string& name) {
    std::string dir = Paths::DataPath("analytics");
    // Owner-only like the data folder; a folder that cannot be made leaves the path, and the first
    // write reports the loss.
    if (dir.empty()) return "";
    Paths::EnsurePrivateDir(dir);
    return dir + "/" + name + ".jsonl";
}

void LocalAnalyticsService::Initialize(std::function<void(bool ready)> done) {
    if (m_Shared->initialized) {
        if (done) done(true);
        return;
    }
    const bool ok = m_Options.initialises;
    MainThreadDispatcher::Instance().Post(
        [weak = std::weak_ptr<Shared>(m_Shared), ok, done = std::move(done)] {
            auto shared = weak.lock();
            if (!shared) return;  // the service went away first
            shared->initialized = ok;
            if (done) done(ok);
        },
        m_Options.readyDelay);
}

void LocalAnalyticsService::Send(AnalyticsRecord record) {
    // A relaxed read is enough here: a stale false only queues a report that Drain then drops.
    if (m_Shared->broken.load(std::memory_order_relaxed)) return;
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    bool schedule = false;
    {
        std::lock_guard lock(m_Shared->mutex);
        m_Shared->pending.push_back({now, std::move(record)});
        // Three reports sent before the task runs give one task and one batch of three lines.
        schedule = !m_Shared->scheduled;
        m_Shared->scheduled = true;
    }
    if (schedule)
        m_Last =
            m_Queue.Start([shared = m_Shared, path = m_Path, name = m_Name] { Drain(shared, path, name); });
}

void LocalAnalyticsService::FetchDeferredAppLink(
    std::function<void(std::string target, std::string url)> done) {
    if (!done) return;
    // The link and callback are held by the task itself, so the answer does not need the service
    // to be still there. Both arguments get the same text.
    MainThreadDispatcher::Instance().Post(
        [link = m_Options.deepLink, done = std::move(done)] { done(link, link); });
}

void LocalAnalyticsService::Flush() {
    // Only the main thread schedules, so the last task covers every report queued before this call.
    m_Last.Wait();
}

void LocalAnalyticsService::Drain(const std::shared_ptr<Shared>& shared, const std::string& path,
                                  const std::string& name) {
    std::vector<Stamped> batch;
    {
        std::lock_guard lock(shared->mutex);
        batch.swap(shared->pending);
        // Cleared under the same lock as the swap, so a report that arrives next starts a new task
        // and is not left waiting in the list.
        shared->scheduled = false;
    }
    if (batch.empty() || shared->broken) return;
    std::string text;
    for (const Stamped& s : batch) {
        nlohmann::ordered_json line;
        line["time"] = IsoTime(s.unixMillis);
        line["kind"] = s.record.kind;
        line["name"] = s.record.name;
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        for (const auto& [k, v] : s.record.fields) fields[k] = ToJson(v);
        line["fields"] = std::move(fields);
        text += line.dump();
        text += '\n';
    }
    // Append mode keeps the lines of earlier batches and runs.
    std::FILE* f = std::fopen(path.c_str(), "a");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // Closing flushes buffered text, so a full disk may show up only here. fclose stands first
        // in the expression so that the file is closed even after a short write.
        ok = std::fclose(f) == 0 && ok;
    }
    // The exchange returns the old flag, so the loss is logged only by the write that first sets
    // it.
    if (!ok && !shared->broken.exchange(true))
        Log::Error("analytics", path + " cannot be written; " + name + " keeps no more reports this run");
}

}  // namespace engine
