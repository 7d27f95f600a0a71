/*
 * Answers HTTP requests over real loopback sockets: an acceptor thread hands each connection to a
 * worker thread, which reads one request, records it, picks an answer by path prefix and closes
 * the socket. Waits for connections and incoming data are cut into 20 ms polls so that the threads
 * soon notice m_Stop. m_Mutex guards the worker list and the recorded requests, while the stop
 * flag and the abandoned count are atomics. Stop joins the acceptor before it takes the worker
 * list, so no worker can be added behind its back.
 */
#include "engine/net/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>

namespace nettest {
namespace {
// Writes port only on success; when bind or listen fails it returns -1 and leaves port as the
// caller set it.
int ListenSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers running side by side do not collide;
    // getsockname below finds out which one it was.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// send may take only part of the data, so the loop resumes at the first unsent byte. MSG_NOSIGNAL
// turns a vanished client into an error return, where SIGPIPE would end the whole test process.
bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}
}  // namespace

TestHttpServer::TestHttpServer() {
    m_Listen = ListenSocket(m_Port);
    if (m_Listen >= 0) m_Acceptor = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    Stop();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<ReceivedRequest> TestHttpServer::Requests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

void TestHttpServer::Stop() {
    // Only the first call does the work, so the destructor can follow an explicit Stop without
    // joining or closing twice.
    if (m_Stop.exchange(true)) return;
    m_Wake.notify_all();
    if (m_Acceptor.joinable()) m_Acceptor.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The threads are moved out under the lock but joined outside it: a worker needs m_Mutex
        // to record its request, and joining it with the lock held would deadlock.
        workers = std::move(m_Workers);
    }
    for (auto& t : workers) t.join();
    if (m_Listen >= 0) ::close(m_Listen);
}

void TestHttpServer::AcceptLoop() {
    while (!m_Stop) {
        pollfd p{m_Listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Workers.emplace_back([this, fd] { Serve(fd); });
    }
}

void TestHttpServer::Serve(int fd) {
    std::string data;
    char buf[4096];
    // Appends whatever one recv delivers, at most 4096 bytes. Returns false on end of stream, on
    // an error or once the server stops, and the callers then close the connection without
    // recording anything.
    auto readMore = [&] {
        pollfd p{fd, POLLIN, 0};
        while (!m_Stop) {
            if (::poll(&p, 1, 20) > 0) {
                ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) return false;
                data.append(buf, size_t(n));
                return true;
            }
        }
        return false;
    };
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readMore()) return (void)::close(fd);

    ReceivedRequest req;
    std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // The path lies between the first and the last space: "GET /a HTTP/1.1" has them at 3 and 6,
    // so the path is the 2 characters from 4.
    size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
    req.method = requestLine.substr(0, sp1);
    req.path = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(pos, end - pos);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            size_t v = line.find_first_not_of(' ', colon + 1);
            // The value starts after any spaces behind the colon, and a repeated header overwrites
            // the earlier one.
            req.headers[name] = v == std::string::npos ? "" : line.substr(v);
        }
        pos = end + 2;
    }
    size_t length = req.headers.count("content-length")
                        ? std::strtoul(req.headers["content-length"].c_str(), nullptr, 10)
                        : 0;
    // Part of the body may already have come with the headers. The 4 skips the blank line that
    // ends them.
    while (data.size() < headerEnd + 4 + length)
        if (!readMore()) return (void)::close(fd);
    req.body = data.substr(headerEnd + 4, length);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Recorded before any answer goes out, so a client that has its answer will find its
        // request in Requests(). Dropped and abandoned requests are listed too.
        m_Requests.push_back(req);
    }

    int status = 200;
    if (req.path.rfind("/drop", 0) == 0) return (void)::close(fd);
    // The 8 is the length of "/status/", so "/status/404" gives 404.
    if (req.path.rfind("/status/", 0) == 0) status = std::atoi(req.path.c_str() + 8);
    if (req.path.rfind("/delay/", 0) == 0) {
        auto wait = std::chrono::milliseconds(std::atoi(req.path.c_str() + 7));
        std::unique_lock<std::mutex> lock(m_Mutex);
        // The wait releases m_Mutex, so a delayed request does not hold up the others.
        m_Wake.wait_for(lock, wait, [this] { return m_Stop.load(); });
    }
    // A client that gave up has closed its end: the peek then reads end-of-file.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && ::recv(fd, buf, 1, MSG_PEEK) == 0) {
        ++m_Abandoned;
        return (void)::close(fd);
    }
    std::string body = req.method + " " + req.path + "\n" + req.body;
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                         "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body;
    SendAll(fd, answer);
    ::close(fd);
}

int UnusedPort() {
    int port = 0;
    int fd = ListenSocket(port);
    ::close(fd);  // bound then closed: nothing listens there now
    return port;
}

}  // namespace nettest
