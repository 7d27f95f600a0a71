#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/TestHttpServer.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {
using nettest::TestHttpServer;

// Polls the client as the frame loop would until the request completes. The deadline only keeps a
// broken client from hanging the suite.
HttpResponse Await(HttpOperation op) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!op.IsDone() && std::chrono::steady_clock::now() < deadline) {
        HttpClient::Instance().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(op.IsDone()) << "request never completed";
    return op.Result();
}

class Http : public ::testing::Test {
protected:
    void TearDown() override {
        HttpClient::Instance().CancelAll();
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    TestHttpServer server;
    engine::LogCapture m_Log;  // a test that provokes a warning takes it: m_Log.Take("...")
};

TEST_F(Http, GetReturnsStatusAndBody) {
    HttpResponse r = Await(HttpRequest::Get(server.Url("/hello?x=1")).Send());
    EXPECT_TRUE(r.Succeeded()) << r.Error;
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.Text(), "GET /hello?x=1\n");
    EXPECT_EQ(std::string(r.Body.begin(), r.Body.end()), r.Text());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].body, "");
}

TEST(HttpForm, EscapesLikeHtmlForms) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"*-._", "*-._"},
        {"a b", "a+b"},
        {"a+b&c=d", "a%2Bb%26c%3Dd"},
        {"~!/?#%", "%7E%21%2F%3F%23%25"},
        {"é€", "%C3%A9%E2%82%AC"},
        {std::string("a\0b\n", 4), "a%00b%0A"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpRequest::EscapeFormComponent(c.in), c.out) << c.in;
}

TEST_F(Http, PostFormSendsFieldsInOrderEncoded) {
    FormFields fields;
    fields.Set("zeta", "1");
    fields.Set("alpha", "b c&d=é");
    fields.Set("k/y", "");
    HttpRequest req = HttpRequest::PostForm(server.Url("/login"), fields);
    req.SetHeader("X-Session", "abc");
    HttpResponse r = Await(req.Send());
    ASSERT_TRUE(r.Succeeded()) << r.Error;
    const std::string expected = "zeta=1&alpha=b+c%26d%3D%C3%A9&k%2Fy=";
    EXPECT_EQ(r.Text(), "POST /login\n" + expected);
    ASSERT_EQ(server.Requests().size(), 1u);
    auto seen = server.Requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, expected);
    EXPECT_EQ(seen.headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.headers["x-session"], "abc");
    EXPECT_EQ(seen.headers.count("expect"), 0u);  // no 100-continue round trip
}

TEST_F(Http, StatusFourHundredAndUpIsAnHttpError) {
    for (int status : {404, 500}) {
        HttpResponse r = Await(HttpRequest::Get(server.Url("/status/" + std::to_string(status))).Send());
        EXPECT_TRUE(r.IsHttpError) << status;
        EXPECT_FALSE(r.IsNetworkError) << status;
        EXPECT_EQ(r.StatusCode, status);
        EXPECT_FALSE(r.Error.empty());
        EXPECT_EQ(r.Text(), "GET /status/" + std::to_string(status) + "\n");  // error bodies are kept
    }
    HttpResponse ok = Await(HttpRequest::Get(server.Url("/status/399")).Send());
    EXPECT_TRUE(ok.Succeeded());
    EXPECT_EQ(m_Log.Take("/status/404 answered HTTP 404"), 1u);
    EXPECT_EQ(m_Log.Take("/status/500 answered HTTP 500"), 1u);
}

TEST_F(Http, FailuresWithoutAnAnswerAreNetworkErrors) {
    struct Case {
        const char* what;
        std::string url;
    } cases[] = {
        {"connection refused", "http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/"},
        {"connection dropped", server.Url("/drop")},
        {"scheme not allowed", "file:///etc/hostname"},
        {"malformed address", "http://[::1/"},
        {"empty address", ""},
    };
    for (const auto& c : cases) {
        HttpOperation op = HttpRequest::Get(c.url).Send();
        EXPECT_FALSE(op.IsDone()) << c.what << ": results only arrive through Poll";
        HttpResponse r = Await(op);
        EXPECT_TRUE(r.IsNetworkError) << c.what;
        EXPECT_FALSE(r.IsHttpError) << c.what;
        EXPECT_EQ(r.StatusCode, 0) << c.what;
        EXPECT_FALSE(r.Error.empty()) << c.what;
    }
    EXPECT_EQ(HttpClient::Instance().InFlight(), 0u);
    EXPECT_EQ(m_Log.Take("[warning] http: GET http://127.0.0.1:"), 2u);
    EXPECT_EQ(m_Log.Take("GET file:///etc/hostname failed: Protocol \"file\" not supported"), 1u);
    EXPECT_EQ(m_Log.Take("GET (unparsable address) failed:"), 1u);
    EXPECT_EQ(m_Log.Take("GET (unparsable address) not sent: empty address"), 1u);
}

TEST_F(Http, TotalTimeOutEndsASlowRequest) {
    HttpRequest req = HttpRequest::Get(server.Url("/delay/5000"));
    req.SetTimeout(0.2);
    HttpResponse r = Await(req.Send());
    EXPECT_TRUE(r.IsNetworkError);
    EXPECT_NE(r.Error.find("timed out"), std::string::npos) << r.Error;
    server.Stop();
    EXPECT_EQ(server.AbandonedCount(), 1);  // the client really hung up
    EXPECT_EQ(m_Log.Take("/delay/5000 failed: Operation timed out"), 1u);
}

TEST_F(Http, AbortAndCancelCompleteOnceAsNetworkErrors) {
    HttpOperation first = HttpRequest::Get(server.Url("/delay/5000")).Send();
    HttpOperation second = HttpRequest::Get(server.Url("/delay/5000")).Send();
    int calls = 0;
    std::string why;
    second.OnCompleted([&](const HttpResponse& r) {
        ++calls;
        why = r.Error;
    });
    HttpClient::Instance().Poll();
    EXPECT_EQ(HttpClient::Instance().InFlight(), 2u);

    first.Abort();
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(first.Result().Error, "aborted");
    HttpClient::Instance().CancelAll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(why, "cancelled");
    EXPECT_TRUE(second.Result().IsNetworkError);
    second.Abort();  // already done: nothing changes
    HttpClient::Instance().Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(HttpClient::Instance().InFlight(), 0u);

    int late = 0;
    second.OnCompleted([&](const HttpResponse&) { ++late; });  // after completion: runs at once
    EXPECT_EQ(late, 1);
}

// A header line that could smuggle another header into the request is never sent.
TEST_F(Http, HeaderWithLineBreakNulOrColonIsRefused) {
    struct Case {
        std::string name, value;
    } cases[] = {
        {"X-Note", "a\r\nX-Injected: yes"},
        {"X-Note", "a\nX-Injected: yes"},
        {"X-Note", "a\rb"},
        {"X-Note", std::string("a\0b", 3)},
        {"X-Injected: yes\r\nX-Note", "a"},
        {"X-Bad:Name", "a"},
        {std::string("X-N\0ote", 7), "a"},
        {"", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " = " + c.value);
        HttpRequest req = HttpRequest::Get(server.Url("/h"));
        req.SetHeader(c.name, c.value);
        HttpResponse r = Await(req.Send());
        EXPECT_TRUE(r.IsNetworkError);
        EXPECT_NE(r.Error.find("refused"), std::string::npos) << r.Error;
    }
    EXPECT_TRUE(server.Requests().empty());
    HttpRequest fine = HttpRequest::Get(server.Url("/h"));
    fine.SetHeader("X-Note", "a: b; c");
    EXPECT_TRUE(Await(fine.Send()).Succeeded());
    EXPECT_EQ(m_Log.Take("/h not sent: refused header X-Note holding CR, LF or NUL"), 4u);
    EXPECT_EQ(m_Log.Take("/h not sent: refused a header name holding CR, LF, NUL or \":\""), 3u);
    EXPECT_EQ(m_Log.Take("/h not sent: refused a header without a name"), 1u);
}

TEST(HttpRedirects, HttpsIsNeverRedirectedToPlainHttp) {
    EXPECT_STREQ(HttpClient::RedirectProtocols("https://example.org/a"), "https");
    EXPECT_STREQ(HttpClient::RedirectProtocols("HTTPS://example.org/a"), "https");
    EXPECT_STREQ(HttpClient::RedirectProtocols("http://example.org/a"), "http,https");
}

TEST(HttpTimeouts, EveryRequestHasLimitsUnlessItSetsItsOwn) {
    HttpRequest get = HttpRequest::Get("http://127.0.0.1/");
    HttpRequest post = HttpRequest::PostForm("http://127.0.0.1/", {});
    for (const HttpRequest* r : {&get, &post}) {
        EXPECT_GT(r->ConnectTimeout(), 0);
        EXPECT_GT(r->Timeout(), 0);
        EXPECT_LE(r->Timeout(), 60);
    }
    get.SetTimeout(2.5);
    get.SetConnectTimeout(1);
    EXPECT_EQ(get.Timeout(), 2.5);
    EXPECT_EQ(get.ConnectTimeout(), 1);
    get.SetTimeout(0);  // no way back to "never ends"
    EXPECT_EQ(get.Timeout(), HttpRequest::kDefaultTimeout);
}

// What the log says about a failed request: where it went, never the query (tokens), the user and
// password, the form body or the headers.
TEST_F(Http, LogShowsSchemeHostAndPathOnly) {
    char tmpl[] = "/tmp/ws-http-log-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    ASSERT_TRUE(Log::SetFile(dir + "/engine.log"));
    FormFields fields;
    fields.Set("password", "formsecret");
    HttpRequest post = HttpRequest::PostForm(server.Url("/status/500?token=querysecret"), fields);
    post.SetHeader("Authorization", "Bearer headersecret");
    Await(post.Send());
    const std::string refused = "http://user:pwsecret@127.0.0.1:" + std::to_string(nettest::UnusedPort());
    Await(HttpRequest::Get(refused + "/login?token=querysecret#fragsecret").Send());
    HttpRequest bad = HttpRequest::Get(server.Url("/early?token=querysecret"));
    bad.SetHeader("X-Bad", "a\nb");
    Await(bad.Send());
    Log::SetFile("");

    std::ifstream in(dir + "/engine.log");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    EXPECT_NE(log.find("/status/500"), std::string::npos) << log;
    EXPECT_NE(log.find("/login"), std::string::npos) << log;
    EXPECT_NE(log.find("/early"), std::string::npos) << log;
    for (const char* secret :
         {"querysecret", "fragsecret", "pwsecret", "user:", "formsecret", "headersecret"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;

    EXPECT_EQ(HttpClient::LoggableUrl("https://a.example:8443/p/q?x=1"), "https://a.example:8443/p/q");
    EXPECT_EQ(HttpClient::LoggableUrl("not a url at all"), "(unparsable address)");
    EXPECT_EQ(m_Log.Take("[warning] http: "), 3u);
}

class Fetcher : public Component {
public:
    Routine Fetch(std::string url) {
        HttpResponse r = co_await HttpRequest::Get(url).Send();
        text = r.Text();
        status = r.StatusCode;
        doneFrame = Time::FrameCount();
    }
    std::string text;
    long status = 0;
    int64_t doneFrame = -1;
};

TEST_F(Http, RoutineAwaitsAcrossFramesAndQuitCancels) {
    Engine engine;
    HttpClient::InstallFrameHook(engine);
    auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(server.Url("/delay/50")));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fetcher->doneFrame < 0 && std::chrono::steady_clock::now() < deadline) {
        engine.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(fetcher->status, 200);
    EXPECT_EQ(fetcher->text, "GET /delay/50\n");
    EXPECT_GT(fetcher->doneFrame, 1);  // it really waited for later frames

    // Quitting the app cancels what is still in flight; the routine sees a network error.
    fetcher->doneFrame = -1;
    fetcher->StartCoroutine(fetcher->Fetch(server.Url("/delay/5000")));
    engine.Step(1.0 / 60);
    Platform::SetCurrent(nullptr);
    Platform::Current().Quit();
    EXPECT_EQ(HttpClient::Instance().InFlight(), 0u);
    engine.Step(1.0 / 60);
    EXPECT_EQ(fetcher->status, 0);
    EXPECT_GE(fetcher->doneFrame, 1);
    EXPECT_TRUE(engine.QuitRequested());
    Platform::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
