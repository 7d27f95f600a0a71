#pragma once
// Packaged files, named by their path relative to the assets folder ("Level/level_data",
// "Sounds/click.ogg"). Paths that would leave the folder are refused.
//
// Thread safety: any thread, except the *Async calls and LoadOperation (main thread only).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An asset read in flight. It completes on a later frame, when the main-thread dispatcher delivers the
// result, so polling IsDone() from a routine (or wrapping it in an awaitable) works the same everywhere.
template <class T>
class LoadOperation {
public:
    LoadOperation() : m_State(std::make_shared<State>()) {}

    bool IsDone() const { return m_State->done; }
    // The loaded content; empty while not done, and when the file was missing or refused.
    const std::optional<T>& Result() const { return m_State->result; }
    // Called on the main thread when the load completes (at once if it has already).
    void OnCompleted(std::function<void(const std::optional<T>&)> callback) {
        if (!callback) return;
        if (m_State->done) {
            callback(m_State->result);
            return;
        }
        m_State->callbacks.push_back(std::move(callback));
    }

    // Delivers the result; main thread only (the loader calls it through the dispatcher).
    void Finish(std::optional<T> result) {
        if (m_State->done) return;
        m_State->result = std::move(result);
        m_State->done = true;
        auto callbacks = std::move(m_State->callbacks);
        for (auto& cb : callbacks) cb(m_State->result);
    }

private:
    // Touched only on the main thread: the worker hands its result over through the dispatcher.
    struct State {
        bool done = false;
        std::optional<T> result;
        std::vector<std::function<void(const std::optional<T>&)>> callbacks;
    };
    std::shared_ptr<State> m_State;
};

using TextLoadOperation = LoadOperation<std::string>;
using BytesLoadOperation = LoadOperation<std::vector<uint8_t>>;

class Assets {
public:
    // The full path of a packaged file, or empty (logged) when `path` is empty, absolute, has a ".."
    // part, or resolves (through links) outside the assets folder.
    static std::string Resolve(const std::string& path);
    static bool Exists(const std::string& path);

    // Whole file contents; empty (logged) when missing, unreadable or refused.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);

    // Reads on a worker thread and completes on a later frame through the main-thread dispatcher.
    static TextLoadOperation LoadTextAsync(const std::string& path);
    static BytesLoadOperation LoadBytesAsync(const std::string& path);
};

}  // namespace engine
