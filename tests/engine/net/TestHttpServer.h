#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the HTTP client tests, one thread per connection.
//   /status/N   answers status N
//   /delay/MS   answers after MS milliseconds (cut short when the server stops)
//   /drop       closes the connection without an answer
//   anything    answers 200
// Every answer's body is "METHOD PATH\n" followed by the request body; every request is recorded.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

struct ReceivedRequest {
    std::string method, path, body;
    std::map<std::string, std::string> headers;  // names in lower case
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    int Port() const { return m_Port; }
    std::string Url(const std::string& path) const;
    std::vector<ReceivedRequest> Requests();
    // Connections that ended before the server wrote its answer (the client went away).
    int AbandonedCount() const { return m_Abandoned.load(); }
    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Abandoned{0};
    std::thread m_Acceptor;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::vector<std::thread> m_Workers;
    std::vector<ReceivedRequest> m_Requests;
};

// A port on 127.0.0.1 that nothing listens on.
int UnusedPort();

}  // namespace nettest
