#pragma once
// An HTTP server on 127.0.0.1 whose answers each test writes: a handler per path, every request's
// path and raw body recorded in arrival order.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ws::test {

class ScriptedServer {
public:
    struct Received {
        std::string path, body;
    };
    // Answers for one path: status and body (JSON by default).
    using Handler = std::function<std::pair<int, std::string>(const httplib::Request&)>;

    ScriptedServer() {
        // One request per connection, so stopping never waits for an idle keep-alive.
        m_Server.set_keep_alive_max_count(1);
        auto serve = [this](const httplib::Request& req, httplib::Response& res) {
            Handler handler;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Received.push_back({req.path, req.body});
                auto it = m_Handlers.find((req.method == "GET" ? "get:" : "") + std::string(req.matches[1]));
                if (it != m_Handlers.end()) handler = it->second;
            }
            auto [status, body] = handler ? handler(req) : std::pair{404, std::string("no such script")};
            res.status = status;
            res.set_content(body, "application/json");
        };
        m_Server.Post(R"(/www/search/(.*))", serve);
        // GETs are answered by the handler of "get:" and the path after "/getconfig/".
        m_Server.Get(R"(/getconfig/(.*))",
                     [serve](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        m_Server.stop();
        m_Thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/www/search/"; }
    int Port() const { return m_Port; }

    // Replaces the answer for `script`.
    void On(const std::string& script, Handler handler) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Handlers[script] = std::move(handler);
    }
    std::vector<Received> Requests() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Received;
    }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    std::mutex m_Mutex;
    std::vector<Received> m_Received;
    std::map<std::string, Handler> m_Handlers;
};

}  // namespace ws::test
