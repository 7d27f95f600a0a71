/*
 * Runs two kinds of delayed work. Waits are coroutines that suspend for seconds or frames and then
 * call back; the returned handle lets the caller cancel them. Timers are items in m_Items that
 * Update polls against real time, and they are identified by their callback, so callbacks must be
 * comparable. Items cleared by callback or used up by count gather in m_Delete and leave m_Items
 * after the pass, which keeps the indices valid while callbacks run.
 */
#include "framework/TimeManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace ws {

// The callback is taken by value so that the coroutine frame owns it; a reference could dangle
// once the routine is suspended.
engine::Routine TimeManager::WaitSeconds(float time, std::function<void()> callback) {
    co_await engine::WaitForSeconds(time);
    if (callback) callback();
}

engine::Routine TimeManager::WaitFrames(uint32_t frame, std::function<void()> callback) {
    for (uint32_t i = 0; i < frame; ++i) co_await engine::WaitForEndOfFrame();
    if (callback) callback();
}

engine::RoutineHandle TimeManager::WaitForAction(float time, std::function<void()> callback) {
    return StartCoroutine(WaitSeconds(time, std::move(callback)));
}

engine::RoutineHandle TimeManager::WaitForFrameAction(uint32_t frame, std::function<void()> callback) {
    // Routines run at once up to their first wait, so frame 0 calls back inside this call.
    return StartCoroutine(WaitFrames(frame, std::move(callback)));
}

void TimeManager::StopWait(engine::RoutineHandle& handle) {
    if (!handle) return;
    StopCoroutine(handle);
    handle.Reset();
}

void TimeManager::StartTimer(float time, Action callback, int num) {
    if (time <= 0 || !callback) return;
    for (const auto& item : m_Items)
        if (item->callback == callback) return;
    auto item = std::make_shared<TimeItem>();
    item->intervalTime = time;
    item->totalNum = num;
    item->callback = std::move(callback);
    item->startTime = engine::Time::RealtimeSinceStartup();
    m_Items.push_back(std::move(item));
}

void TimeManager::Clear(const Action& callback) {
    if (!callback) return;
    for (const auto& item : m_Items) {
        if (item->callback == callback) {
            m_Delete.push_back(item);
            return;
        }
    }
}

void TimeManager::ClearAll() {
    m_Delete.clear();
    m_Items.clear();
}

void TimeManager::Update() {
    // By index with a fresh length each step: timers added by a callback are visited in this pass.
    for (size_t i = 0; i < m_Items.size(); ++i) {
        std::shared_ptr<TimeItem> item = m_Items[i];
        if (engine::Time::RealtimeSinceStartup() - item->startTime < item->intervalTime) continue;
        item->callback();
        // The next interval starts from this moment, so lateness is not made up: a 1 s timer with
        // a quick callback, seen at 1.25 s, is next due at 2.25 s, and a long stall causes one
        // firing, not several.
        item->startTime = engine::Time::RealtimeSinceStartup();
        ++item->useNum;
        if (item->totalNum > 0 && item->useNum >= item->totalNum) m_Delete.push_back(item);
    }
    if (m_Delete.empty()) return;
    std::erase_if(m_Items, [&](const std::shared_ptr<TimeItem>& item) {
        return std::find(m_Delete.begin(), m_Delete.end(), item) != m_Delete.end();
    });
    m_Delete.clear();
}

}  // namespace ws
