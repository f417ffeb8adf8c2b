#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/http.h"
#include "tests/support/scripted_server.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace testSupport;

using platform::HttpError;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Url;

constexpr std::chrono::seconds longestWait{60};

// Every test runs with proxies named that lead nowhere.
class ProxyVariables : public ::testing::Environment {
  public:
    void SetUp() override {
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            ASSERT_EQ(setenv(name, "http://127.0.0.1:1", 1), 0);
        }
    }
};
const ::testing::Environment* const proxyVariables = ::testing::AddGlobalTestEnvironment(new ProxyVariables);

struct Result {
    std::optional<std::string> body;
    std::optional<HttpResponse> response;
    std::optional<HttpError> error;
    std::thread::id thread;
};

// A second call of the handler would throw on the delivery queue and end the test program.
std::future<Result> send(HttpRequest request) {
    const auto promise = std::make_shared<std::promise<Result>>();
    platform::httpSession::start(std::move(request), [promise](auto body, auto response, auto error) {
        promise->set_value({std::move(body), response, std::move(error), std::this_thread::get_id()});
    });
    return promise->get_future();
}

Result resultOf(std::future<Result> future) {
    if (future.wait_for(longestWait) == std::future_status::ready) return future.get();
    ADD_FAILURE() << "the handler was not called";
    return {};
}

Result resultOf(HttpRequest request) { return resultOf(send(std::move(request))); }

HttpRequest get(const std::string& url, std::chrono::seconds timeoutInterval = 30s) {
    return {
        .url = Url::parse(url).value(), .method = "GET", .headers = {}, .body = {}, .timeoutInterval = timeoutInterval};
}

HttpRequest post(const std::string& url, std::string body = "{\"a\":1}", std::chrono::seconds timeoutInterval = 30s) {
    return {.url = Url::parse(url).value(),
            .method = "POST",
            .headers = {{"Content-Type", "application/json"}},
            .body = std::move(body),
            .timeoutInterval = timeoutInterval};
}

void expectAnswer(const Result& result, int statusCode, const std::string& body) {
    EXPECT_FALSE(result.error.has_value()) << result.error->details;
    ASSERT_TRUE(result.response.has_value());
    EXPECT_EQ(result.response->statusCode, statusCode);
    ASSERT_TRUE(result.body.has_value());
    EXPECT_EQ(*result.body, body);
}

void expectError(const Result& result, int code, const std::string& localizedDescription) {
    EXPECT_FALSE(result.body.has_value());
    EXPECT_FALSE(result.response.has_value());
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->code, code) << result.error->details;
    EXPECT_EQ(result.error->localizedDescription, localizedDescription);
    const std::string details = "NSURLErrorDomain " + std::to_string(code) + " \"" + localizedDescription + "\" (";
    EXPECT_TRUE(result.error->details.starts_with(details)) << result.error->details;
    EXPECT_TRUE(result.error->details.ends_with(")")) << result.error->details;
    EXPECT_EQ(result.error->details.find_first_of("\r\n"), std::string::npos) << result.error->details;
}

void expectTimedOut(const Result& result) { expectError(result, -1001, "The request timed out."); }
void expectConnectionLost(const Result& result) { expectError(result, -1005, "The network connection was lost."); }

std::string redirectTo(int statusCode, const std::string& location) {
    return answerBytes(statusCode, "moved", {"Location: " + location});
}

// A port of 127.0.0.1. Bound alone it refuses connections and nobody else can get it; listening, it completes them and
// never reads a byte.
class IdleSocket {
  public:
    enum class Kind { refusing, listening };

    explicit IdleSocket(Kind kind) : number_(socket(AF_INET, SOCK_STREAM, 0)) {
        address_.sin_family = AF_INET;
        address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address_;
        EXPECT_EQ(bind(number_, generic(), size), 0);
        EXPECT_EQ(getsockname(number_, generic(), &size), 0);
        if (kind == Kind::listening) {
            EXPECT_EQ(listen(number_, 0), 0);
        }
    }
    ~IdleSocket() {
        for (const int filler : fillers_) close(filler);
        close(number_);
    }
    IdleSocket(const IdleSocket&) = delete;
    IdleSocket& operator=(const IdleSocket&) = delete;

    // Makes connections until one of them is left waiting. False when the system doesn't leave any.
    [[nodiscard]] bool fillQueue() {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int filler = socket(AF_INET, SOCK_STREAM, 0);
            fillers_.push_back(filler);
            fcntl(filler, F_SETFL, O_NONBLOCK);
            if (connect(filler, generic(), sizeof address_) == 0) continue;
            pollfd connected{filler, POLLOUT, 0};
            if (poll(&connected, 1, 500) == 0) return true;
        }
        return false;
    }

    [[nodiscard]] std::string url() const {
        return "http://127.0.0.1:" + std::to_string(ntohs(address_.sin_port)) + "/";
    }

  private:
    sockaddr* generic() { return reinterpret_cast<sockaddr*>(&address_); }

    int number_;
    sockaddr_in address_{};
    std::vector<int> fillers_;
};

// What goes out

std::vector<std::string> sortedFieldLines(const RecordedRequest& request) {
    std::vector<std::string> lines;
    std::size_t begin = request.bytes.find("\r\n") + 2;
    for (std::size_t end = 0; (end = request.bytes.find("\r\n", begin)) != begin; begin = end + 2) {
        if (end == std::string::npos) break;
        lines.push_back(request.bytes.substr(begin, end - begin));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(HttpSession, SendsAPostByteForByte) {
    const ScriptedServer server(always({Send{answerBytes(201, "made")}}));
    const std::string body = "{\"text\":\"caf\xc3\xa9\"}\r\n\0\xff end"s;

    const Result result = resultOf(post(server.url("//a/./b/../c%2Fd%2fe//?q=a%20b&&r=/../#part"), body));

    expectAnswer(result, 201, "made");
    ASSERT_EQ(server.requests().size(), 1u);
    const RecordedRequest request = server.requests().front();
    EXPECT_EQ(request.requestLine(), "POST //a/./b/../c%2Fd%2fe//?q=a%20b&&r=/../ HTTP/1.1");
    const std::vector<std::string> fields{
        "Accept-Encoding: gzip, deflate",
        "Accept: */*",
        "Content-Length: " + std::to_string(body.size()),
        "Content-Type: application/json",
        "Host: 127.0.0.1:" + std::to_string(server.port()),
    };
    EXPECT_EQ(sortedFieldLines(request), fields);
    EXPECT_EQ(request.body(), body);
    EXPECT_EQ(server.connections(), std::vector<std::string>{request.bytes});
}

TEST(HttpSession, SendsAPostWithoutABody) {
    const ScriptedServer server(always({Send{answerBytes(200, "")}}));

    expectAnswer(resultOf(post(server.url("/"), "")), 200, "");

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().method(), "POST");
    EXPECT_EQ(server.requests().front().valuesOf("Content-Length"), std::vector<std::string>{"0"});
}

TEST(HttpSession, SendsAGetWithoutABody) {
    const ScriptedServer server(always({Send{answerBytes(200, "got")}}));

    expectAnswer(resultOf(get(server.url("/a/../b?c"))), 200, "got");

    ASSERT_EQ(server.requests().size(), 1u);
    const RecordedRequest request = server.requests().front();
    EXPECT_EQ(request.requestLine(), "GET /a/../b?c HTTP/1.1");
    EXPECT_TRUE(request.valuesOf("Content-Length").empty());
    EXPECT_TRUE(request.valuesOf("Content-Type").empty());
    EXPECT_EQ(request.body(), "");
}

TEST(HttpSession, SendsAFieldWithAnEmptyValue) {
    const ScriptedServer server(always({Send{answerBytes(200, "")}}));
    HttpRequest request = get(server.url("/"));
    request.headers = {{"X-Empty", ""}, {"X-Full", "a: b"}};

    expectAnswer(resultOf(std::move(request)), 200, "");

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().valuesOf("X-Empty"), std::vector<std::string>{""});
    EXPECT_EQ(server.requests().front().valuesOf("X-Full"), std::vector<std::string>{"a: b"});
}

TEST(HttpSession, TakesAnUpperCaseSchemeAndAsksForTheRootWhereThereIsNoPath) {
    const ScriptedServer server(always({Send{answerBytes(200, "root")}}));

    expectAnswer(resultOf(get("HTTP://127.0.0.1:" + std::to_string(server.port()))), 200, "root");

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().target(), "/");
}

TEST(HttpSession, RefusesAnyOtherMethodAndSendsNothing) {
    const ScriptedServer server(always({Send{answerBytes(200, "")}}));
    HttpRequest request = get(server.url("/"));
    request.method = "PUT";

    expectError(resultOf(std::move(request)), -1, "unknown error");

    EXPECT_TRUE(server.connections().empty());
}

TEST(HttpSession, SendsALargeBodyWithoutAskingFirst) {
    const ScriptedServer server(always({Send{answerBytes(200, "")}}));
    const std::string body(16 * 1024 * 1024, 'x');

    expectAnswer(resultOf(post(server.url("/"), body)), 200, "");

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(server.requests().front().valuesOf("Expect").empty());
    EXPECT_TRUE(server.requests().front().body() == body);
}

TEST(HttpSession, IgnoresTheProxiesThatTheEnvironmentNames) {
    ASSERT_STREQ(getenv("http_proxy"), "http://127.0.0.1:1");
    const ScriptedServer server(always({Send{answerBytes(200, "direct")}}));

    expectAnswer(resultOf(get(server.url("/"))), 200, "direct");
}

TEST(HttpSession, KeepsTheCredentialsOfAUrlForTheChallenge) {
    const ScriptedServer server(inTurn({{Send{answerBytes(401, "who?", {"WWW-Authenticate: Basic realm=\"r\""})}},
                                        {Send{answerBytes(200, "welcome")}}}));

    const Result result = resultOf(post("http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/"));

    expectAnswer(result, 200, "welcome");
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_TRUE(server.requests().at(0).valuesOf("Authorization").empty());
    EXPECT_EQ(server.requests().at(0).body(), "{\"a\":1}");
    EXPECT_EQ(server.requests().at(1).valuesOf("Authorization"), std::vector<std::string>{"Basic dXNlcjpzZWNyZXQ="});
    EXPECT_EQ(server.requests().at(1).body(), "{\"a\":1}");
}

TEST(HttpSession, DeliversTheChallengeWhenTheCredentialsOfTheUrlAreNotTaken) {
    const ScriptedServer server(always({Send{answerBytes(401, "no", {"WWW-Authenticate: Basic realm=\"r\""})}}));

    const Result result = resultOf(post("http://user:wrong@127.0.0.1:" + std::to_string(server.port()) + "/"));

    expectAnswer(result, 401, "no");
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(HttpSession, SendsACookieBackWithTheNextRequestAndWithARedirect) {
    const ScriptedServer server(
        inTurn({{Send{answerBytes(200, "", {"Set-Cookie: first=1; Path=/with-cookies"})}},
                {Send{answerBytes(302, "", {"Set-Cookie: second=2; Path=/with-cookies", "Location: /with-cookies/b"})}},
                {Send{answerBytes(200, "")}}}));

    expectAnswer(resultOf(get(server.url("/with-cookies/a"))), 200, "");
    expectAnswer(resultOf(get(server.url("/with-cookies/a"))), 200, "");

    ASSERT_EQ(server.requests().size(), 3u);
    EXPECT_TRUE(server.requests().at(0).valuesOf("Cookie").empty());
    EXPECT_EQ(server.requests().at(1).valuesOf("Cookie"), std::vector<std::string>{"first=1"});
    const std::vector<std::string> both = server.requests().at(2).valuesOf("Cookie");
    ASSERT_EQ(both.size(), 1u);
    EXPECT_TRUE(both.front() == "first=1; second=2" || both.front() == "second=2; first=1") << both.front();
}

// Answers

TEST(HttpSession, DeliversEveryStatusWithItsBody) {
    for (const int statusCode : {200, 201, 202, 206, 226, 299, 400, 401, 402, 403, 404, 405, 407,
                                 409, 410, 418, 429, 451, 499, 500, 501, 502, 503, 599, 600, 999}) {
        SCOPED_TRACE(statusCode);
        const ScriptedServer server(always({Send{answerBytes(statusCode, "the body")}}));

        expectAnswer(resultOf(post(server.url("/"))), statusCode, "the body");

        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(HttpSession, DeliversAChallengeAfterOneRequestWhenTheUrlHasNoCredentials) {
    const std::vector<std::pair<int, std::string>> challenges{
        {401, "WWW-Authenticate: Basic realm=\"r\""},
        {401, "WWW-Authenticate: Digest realm=\"r\", nonce=\"n\", qop=\"auth\""},
        {401, "WWW-Authenticate: Negotiate"},
        {401, "WWW-Authenticate: NTLM"},
        {401, "WWW-Authenticate: Unknown x=y"},
        {407, "Proxy-Authenticate: Basic realm=\"r\""},
    };
    for (const auto& [statusCode, challenge] : challenges) {
        SCOPED_TRACE(challenge);
        const ScriptedServer server(always({Send{answerBytes(statusCode, "who are you?", {challenge})}}));

        expectAnswer(resultOf(post(server.url("/"))), statusCode, "who are you?");

        EXPECT_EQ(server.connections().size(), 1u);
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(HttpSession, DeliversAnEmptyBodyWhereTheAnswerHasNone) {
    const std::vector<std::pair<int, std::string>> answers{
        {200, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"},
        {200, "HTTP/1.1 200 OK\r\n\r\n"},
        {200, "HTTP/1.0 200 OK\r\n\r\n"},
        {200, "HTTP/1.1 200\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"},
        {204, "HTTP/1.1 204 No Content\r\n\r\n"},
        {304, "HTTP/1.1 304 Not Modified\r\n\r\n"},
        {304, "HTTP/1.1 304 Not Modified\r\nContent-Length: 5\r\n\r\n"},
    };
    for (const auto& [statusCode, bytes] : answers) {
        SCOPED_TRACE(bytes);
        const ScriptedServer server(always({Send{bytes}}));

        expectAnswer(resultOf(post(server.url("/"))), statusCode, "");
    }
}

TEST(HttpSession, ReadsABodyHoweverItsEndIsMarked) {
    const std::vector<std::string> answers{
        "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nthe body",
        "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nthe body and more",
        "HTTP/1.1 200 OK\r\n\r\nthe body",
        "HTTP/1.0 200 OK\r\n\r\nthe body",
        "HTTP/1.1 200 OK\nContent-Length: 8\n\nthe body",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nthe \r\n4;x=y\r\nbody\r\n0\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8\r\nthe body\r\n0\r\nX-Trailer: t\r\n\r\n",
    };
    for (const std::string& bytes : answers) {
        SCOPED_TRACE(bytes);
        const ScriptedServer server(always({Send{bytes}}));

        expectAnswer(resultOf(post(server.url("/"))), 200, "the body");
    }
}

TEST(HttpSession, DeliversAnswersThatEndOnlyByTheirLengthWhileTheConnectionStaysOpen) {
    const ScriptedServer server(always({Send{answerBytes(200, "the body")}, WaitUntilClientHasGone{}}));

    expectAnswer(resultOf(post(server.url("/"))), 200, "the body");

    EXPECT_TRUE(server.waitForEndedConnections(1));
}

TEST(HttpSession, SkipsInterimAnswers) {
    const auto interim = [](const std::string& status) {
        return "HTTP/1.1 " + status + "\r\nContent-Encoding: gzip\r\nLocation: /elsewhere\r\n\r\n";
    };
    for (const std::string& early :
         {interim("100 Continue"), interim("102 Processing"), interim("103 Early Hints"),
          interim("100 Continue") + interim("103 Early Hints") + interim("103 Early Hints")}) {
        SCOPED_TRACE(early);
        const ScriptedServer server(always({Send{early + answerBytes(200, "final")}}));

        expectAnswer(resultOf(post(server.url("/"))), 200, "final");

        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(HttpSession, DeliversLargeBodies) {
    for (const std::size_t size : {std::size_t{1} << 20, std::size_t{16} << 20}) {
        SCOPED_TRACE(size);
        std::string body(size, '\0');
        for (std::size_t index = 0; index < size; ++index) body[index] = static_cast<char>(index * 31 + index / 256);
        const ScriptedServer server(always({Send{answerBytes(200, body)}}));

        const Result result = resultOf(get(server.url("/")));

        ASSERT_TRUE(result.body.has_value());
        EXPECT_TRUE(*result.body == body);
    }
}

// Content codings

const std::string plainText = "plain text, plain text";
const std::string gzipText =
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x2b\xc8\x49\xcc\xcc\x53\x28\x49\xad\x28\xd1\x51\x28\x80\xb3\x01\x2f\xca\x77\xdd\x16\x00\x00\x00"s;
const std::string zlibText =
    "\x78\xda\x2b\xc8\x49\xcc\xcc\x53\x28\x49\xad\x28\xd1\x51\x28\x80\xb3\x01\x5e\x86\x08\x3f"s;
const std::string deflateText = "\x2b\xc8\x49\xcc\xcc\x53\x28\x49\xad\x28\xd1\x51\x28\x80\xb3\x01"s;

TEST(HttpSession, DecodesACodedBody) {
    const std::vector<std::tuple<std::string, std::string, std::string>> answers{
        {"gzip", gzipText, plainText},
        {"x-gzip", gzipText, plainText},
        {"GZip", gzipText, plainText},
        {"gzip", gzipText + gzipText, plainText + plainText},
        {"gzip", gzipText + "\0\0\0"s, plainText},
        {"deflate", zlibText, plainText},
        {"deflate", deflateText, plainText},
        {"gzip", "", ""},
        {"deflate", "", ""},
    };
    for (const auto& [coding, coded, plain] : answers) {
        SCOPED_TRACE(coding);
        const ScriptedServer server(always({Send{answerBytes(200, coded, {"content-encoding:  " + coding + " "})}}));

        expectAnswer(resultOf(post(server.url("/"))), 200, plain);
    }
}

TEST(HttpSession, DeliversABodyInAnUnknownCodingOrInSeveralAsItCame) {
    const std::vector<std::vector<std::string>> codings{
        {"Content-Encoding: br"},
        {"Content-Encoding: zstd"},
        {"Content-Encoding: identity"},
        {"Content-Encoding: none of them"},
        {"Content-Encoding:"},
        {"Content-Encoding: gzip, gzip"},
        {"Content-Encoding: gzip", "Content-Encoding: deflate"},
    };
    for (const auto& fields : codings) {
        SCOPED_TRACE(fields.front());
        const ScriptedServer server(always({Send{answerBytes(200, gzipText, fields)}}));

        expectAnswer(resultOf(post(server.url("/"))), 200, gzipText);
    }
}

TEST(HttpSession, ReportsACodedBodyThatIsBrokenOrCutShort) {
    std::string wrongSum = gzipText;
    wrongSum[gzipText.size() - 8] = '\x00';
    const std::vector<std::pair<std::string, std::string>> answers{
        {"gzip", "not gzip at all"},
        {"gzip", gzipText.substr(0, gzipText.size() - 12)},
        {"gzip", gzipText.substr(0, gzipText.size() - 1)},
        {"gzip", gzipText.substr(0, 1)},
        {"gzip", gzipText + gzipText.substr(0, 20)},
        {"gzip", wrongSum},
        {"deflate", "not deflate either"},
        {"deflate", zlibText.substr(0, zlibText.size() - 1)},
        {"deflate", deflateText.substr(0, deflateText.size() - 1)},
    };
    for (const auto& [coding, body] : answers) {
        SCOPED_TRACE(::testing::PrintToString(body));
        const ScriptedServer server(always({Send{answerBytes(200, body, {"Content-Encoding: " + coding})}}));

        expectError(resultOf(post(server.url("/"))), -1015, "cannot decode raw data");

        EXPECT_EQ(server.requests().size(), 1u);
    }
}

// Redirects

TEST(HttpSession, FollowsA301A302AndA303AsAGetWithoutBody) {
    for (const int statusCode : {301, 302, 303}) {
        SCOPED_TRACE(statusCode);
        const ScriptedServer server(
            inTurn({{Send{redirectTo(statusCode, "/target?x")}}, {Send{answerBytes(200, "arrived")}}}));

        expectAnswer(resultOf(post(server.url("/start"))), 200, "arrived");

        ASSERT_EQ(server.requests().size(), 2u);
        const RecordedRequest target = server.requests().at(1);
        EXPECT_EQ(target.requestLine(), "GET /target?x HTTP/1.1");
        EXPECT_EQ(target.body(), "");
        EXPECT_TRUE(target.valuesOf("Content-Length").empty());
        EXPECT_TRUE(target.valuesOf("Referer").empty());
    }
}

TEST(HttpSession, FollowsA307AndA308WithMethodAndBody) {
    for (const int statusCode : {307, 308}) {
        SCOPED_TRACE(statusCode);
        const ScriptedServer server(
            inTurn({{Send{redirectTo(statusCode, "/target")}}, {Send{answerBytes(200, "arrived")}}}));

        expectAnswer(resultOf(post(server.url("/start"))), 200, "arrived");

        ASSERT_EQ(server.requests().size(), 2u);
        const RecordedRequest target = server.requests().at(1);
        EXPECT_EQ(target.requestLine(), "POST /target HTTP/1.1");
        EXPECT_EQ(target.valuesOf("Content-Type"), std::vector<std::string>{"application/json"});
        EXPECT_EQ(target.body(), "{\"a\":1}");
    }
}

TEST(HttpSession, FollowsARedirectToAnotherServerAndToAnErrorPage) {
    const ScriptedServer target(always({Send{answerBytes(404, "not here")}}));
    const ScriptedServer start(always({Send{redirectTo(302, target.url("/a"))}}));

    expectAnswer(resultOf(post(start.url("/"))), 404, "not here");
}

TEST(HttpSession, DeliversA3xxThatLeadsNowhere) {
    const std::vector<std::pair<int, std::vector<std::string>>> answers{
        {300, {"Location: /other"}},
        {305, {"Location: /other"}},
        {306, {"Location: /other"}},
        {399, {"Location: /o"}},
        {300, {}},
        {301, {}},
        {302, {}},
        {303, {}},
        {307, {}},
        {308, {}},
        {302, {"Location:"}},
        {307, {"Location: "}},
    };
    for (const auto& [statusCode, fields] : answers) {
        SCOPED_TRACE(statusCode);
        const ScriptedServer server(always({Send{answerBytes(statusCode, "choose", fields)}}));

        expectAnswer(resultOf(post(server.url("/"))), statusCode, "choose");

        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(HttpSession, DeliversA304WithALocation) {
    const ScriptedServer server(always({Send{"HTTP/1.1 304 Not Modified\r\nLocation: /other\r\n\r\n"}}));

    expectAnswer(resultOf(post(server.url("/"))), 304, "");

    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpSession, DoesNotFollowTheAnswerBehindARedirect) {
    const ScriptedServer server(
        inTurn({{Send{redirectTo(302, "/choices")}}, {Send{answerBytes(300, "choose", {"Location: /one"})}}}));

    expectAnswer(resultOf(post(server.url("/"))), 300, "choose");

    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(HttpSession, DoesNotFollowARedirectWhoseHeaderIsCut) {
    const ScriptedServer target(always({Send{answerBytes(200, "arrived")}}));
    const ScriptedServer start(always({Send{"HTTP/1.1 302 Found\r\nLocation: " + target.url("/") + "\r\nContent-Le"}}));

    expectConnectionLost(resultOf(post(start.url("/"))));

    EXPECT_EQ(start.requests().size(), 1u);
    EXPECT_TRUE(target.requests().empty());
}

TEST(HttpSession, ReportsARedirectToWhatIsNoWebsite) {
    for (const std::string location :
         {"ftp://127.0.0.1/x", "file:///etc/hostname", "data:,text", "unknown://127.0.0.1/x", "mailto:a@b"}) {
        SCOPED_TRACE(location);
        const ScriptedServer server(always({Send{redirectTo(302, location)}}));

        expectError(resultOf(post(server.url("/"))), -1002, "unsupported URL");

        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(HttpSession, FollowsSixteenRedirectsAndNoMore) {
    std::vector<Script> scripts(16, Script{Send{redirectTo(302, "/next")}});
    scripts.push_back({Send{answerBytes(200, "arrived")}});
    const ScriptedServer patient(inTurn(scripts));
    const ScriptedServer endless(always({Send{redirectTo(302, "/again")}}));

    expectAnswer(resultOf(post(patient.url("/"))), 200, "arrived");
    expectError(resultOf(post(endless.url("/"))), -1007, "too many HTTP redirects");

    EXPECT_EQ(patient.requests().size(), 17u);
    EXPECT_EQ(endless.requests().size(), 17u);
}

TEST(HttpSession, ReportsWhatHappensAtTheTargetOfARedirect) {
    const IdleSocket refusing(IdleSocket::Kind::refusing);
    const ScriptedServer dropping(always({}));
    const ScriptedServer mumbling(always({Send{"mumble\r\n\r\n"}}));
    const auto redirected = [](const std::string& location) {
        const ScriptedServer server(always({Send{redirectTo(302, location)}}));
        return resultOf(post(server.url("/")));
    };

    expectError(redirected(refusing.url()), -1004, "Could not connect to the server.");
    expectConnectionLost(redirected(dropping.url("/")));
    expectError(redirected(mumbling.url("/")), -1017, "cannot parse response");
    EXPECT_EQ(dropping.requests().size(), 1u);
}

// What goes wrong on the way

TEST(HttpSession, ReportsARefusedConnection) {
    const IdleSocket refusing(IdleSocket::Kind::refusing);

    const Result result = resultOf(post(refusing.url()));

    expectError(result, -1004, "Could not connect to the server.");
    EXPECT_NE(result.error->details.find("(curl 7: "), std::string::npos) << result.error->details;
}

TEST(HttpSession, ReportsAHostThatIsNotFound) {
    const Result result = resultOf(post("http://name.invalid/"));

    ASSERT_TRUE(result.error.has_value());
    EXPECT_FALSE(result.body.has_value());
    EXPECT_FALSE(result.response.has_value());
    EXPECT_TRUE(result.error->code == -1003 || result.error->code == -1009) << result.error->details;
}

TEST(HttpSession, ReportsALostConnectionAfterOneRequest) {
    const std::vector<std::pair<std::string, Script>> cases{
        {"closed without a byte", {}},
        {"reset without a byte", {Reset{}}},
        {"status line cut", {Send{"HTTP/1.1 200"}}},
        {"status line without its end", {Send{"HTTP/1.1 200 OK"}}},
        {"status line alone", {Send{"HTTP/1.1 200 OK\r\n"}}},
        {"half a header", {Send{"HTTP/1.1 200 OK\r\nContent-Type: te"}}},
        {"header without blank line", {Send{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n"}}},
        {"half an error's header", {Send{"HTTP/1.1 404 Not Found\r\nContent-Le"}}},
        {"interim answer alone", {Send{"HTTP/1.1 100 Continue\r\n\r\n"}}},
        {"interim answer, half a header", {Send{"HTTP/1.1 103 Early\r\nLink: a\r\n\r\nHTTP/1.1 200 OK\r\nConte"}}},
        {"another protocol", {Send{"HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\nthe body"}}},
        {"header alone", {Send{"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n"}}},
        {"header alone, reset", {Send{"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n"}, Reset{}}},
        {"body cut", {Send{"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nthe"}}},
        {"error's body cut", {Send{"HTTP/1.1 404 Not Found\r\nContent-Length: 8\r\n\r\nthe"}}},
        {"no chunk", {Send{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"}}},
        {"chunk cut", {Send{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8\r\nthe"}}},
        {"last chunk missing", {Send{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nthe\r\n"}}},
        {"bad chunk size", {Send{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nthe\r\n0\r\n\r\n"}}},
    };
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(name);
        const ScriptedServer server(always(script));

        expectConnectionLost(resultOf(post(server.url("/"))));

        EXPECT_EQ(server.connections().size(), 1u);
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(HttpSession, ReportsAnAnswerThatIsNoHttpAfterOneRequest) {
    const std::vector<std::string> answers{
        "garbage\r\n\r\n",
        "SSH-2.0-OpenSSH_9.2\r\n",
        "\r\n\r\n",
        "{\"success\":true}",
        "HTTP/ 200 OK\r\n\r\n",
        "HTTP/garbage\r\n\r\n{\"success\":true}",
        "HTTP/1.1 OK\r\n\r\n",
        "HTTP/1.1 000 Zero\r\n\r\n",
        "HTTP/1.1 099 Low\r\n\r\n",
        "HTTP/1.1 1000 High\r\n\r\n",
        "HTTP/7.3 200 OK\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 200 OK\r\nno colon here\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 200 OK\r\nX: a\0b\r\nContent-Length: 0\r\n\r\n"s,
        "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n",
        "HTTP/1.1 200 OK\r\nX: " + std::string(200'000, 'x') + "\r\nContent-Length: 0\r\n\r\n",
    };
    for (const std::string& bytes : answers) {
        SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 60)));
        const ScriptedServer server(always({Send{bytes}}));

        expectError(resultOf(post(server.url("/"))), -1017, "cannot parse response");

        EXPECT_EQ(server.connections().size(), 1u);
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(HttpSession, KeepsTheDetailsPrintable) {
    const Result result = resultOf(post("http://a%7fb.invalid/"));

    ASSERT_TRUE(result.error.has_value());
    EXPECT_NE(result.error->details.find("a?b.invalid"), std::string::npos) << result.error->details;
}

TEST(HttpSession, RefusesWhatIsNoWebAddress) {
    for (const std::string url : {"ftp://127.0.0.1/", "file:///etc/hostname", "data:,text", "foo:x", "mailto:a@b",
                                  "localhost:8080/x", "path", "/path", "//127.0.0.1/path", "?query", "#part", ".."}) {
        SCOPED_TRACE(url);

        expectError(resultOf(post(url)), -1002, "unsupported URL");
    }
}

TEST(HttpSession, ReportsAUrlWithoutAHost) {
    for (const std::string url : {"http:", "http:x", "http:/x", "http://", "http:///x", "https:///127.0.0.1/",
                                  "http://:80/x", "http://user@/x", "http://?query"}) {
        SCOPED_TRACE(url);

        expectError(resultOf(post(url)), -1003, "A server with the specified hostname could not be found.");
    }
}

TEST(HttpSession, ReportsAPortThatNoServerCanHave) {
    expectError(resultOf(post("http://127.0.0.1:65536/")), -1000, "bad URL");
    expectError(resultOf(post("http://127.0.0.1:99999/")), -1000, "bad URL");
}

TEST(HttpSession, ReportsAUrlThatIsTooLong) {
    expectError(resultOf(post("http://127.0.0.1/" + std::string(9'000'000, 'x'))), -1000, "bad URL");
}

// Time-outs

using Clock = std::chrono::steady_clock;

TEST(HttpSession, TimesOutWhenNothingComesForTheInterval) {
    const std::vector<std::pair<std::string, Script>> cases{
        {"no answer", {WaitUntilClientHasGone{}}},
        {"half a header", {Send{"HTTP/1.1 200 OK\r\nConte"}, WaitUntilClientHasGone{}}},
        {"header alone", {Send{"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n"}, WaitUntilClientHasGone{}}},
        {"half a body", {Send{"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nthe"}, WaitUntilClientHasGone{}}},
        {"half a chunk",
         {Send{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8\r\nthe"}, WaitUntilClientHasGone{}}},
        {"body without end", {Send{"HTTP/1.1 200 OK\r\n\r\nthe body"}, WaitUntilClientHasGone{}}},
    };
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(name);
        const ScriptedServer server(always(script));

        const auto begin = Clock::now();
        const Result result = resultOf(post(server.url("/"), "{}", 1s));

        EXPECT_GE(Clock::now() - begin, 1s);
        expectTimedOut(result);
        EXPECT_TRUE(server.waitForEndedConnections(1));
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(HttpSession, StartsTheIntervalAfreshWithEveryByteThatComes) {
    const std::string header = "HTTP/1.1 200 OK\r\nContent-Length: 13\r\n\r\n";
    const ScriptedServer server(always({SendDripping{header, 50ms}, SendDripping{"steady, slow!", 200ms}}));

    const auto begin = Clock::now();
    const Result result = resultOf(post(server.url("/"), "{}", 1s));

    EXPECT_GE(Clock::now() - begin, 2s);
    expectAnswer(result, 200, "steady, slow!");
}

TEST(HttpSession, CountsTheIntervalFromTheLastByte) {
    const ScriptedServer server(
        always({SendDripping{"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n123456", 50ms}, WaitUntilClientHasGone{}}));

    const auto begin = Clock::now();
    const Result result = resultOf(post(server.url("/"), "{}", 1s));

    EXPECT_GE(Clock::now() - begin, 3s);
    expectTimedOut(result);
}

TEST(HttpSession, TimesOutWhileConnecting) {
    IdleSocket full(IdleSocket::Kind::listening);
    if (!full.fillQueue()) GTEST_SKIP() << "this system leaves no connection waiting";

    expectTimedOut(resultOf(post(full.url(), "{}", 1s)));
}

TEST(HttpSession, TimesOutWhileSending) {
    const IdleSocket deaf(IdleSocket::Kind::listening);

    const auto begin = Clock::now();
    const Result result = resultOf(post(deaf.url(), std::string(32 * 1024 * 1024, 'x'), 1s));

    EXPECT_GE(Clock::now() - begin, 1s);
    expectTimedOut(result);
}

TEST(HttpSession, TimesOutAtOnceWithoutAnInterval) {
    const ScriptedServer server(always({WaitUntilClientHasGone{}}));

    expectTimedOut(resultOf(post(server.url("/"), "{}", 0s)));
    expectTimedOut(resultOf(post(server.url("/"), "{}", std::chrono::seconds::min())));
}

TEST(HttpSession, TakesTheLongestIntervalThereIs) {
    const ScriptedServer server(always({Send{answerBytes(200, "soon")}}));

    expectAnswer(resultOf(post(server.url("/"), "{}", std::chrono::seconds::max())), 200, "soon");
}

// The delivery queue

TEST(HttpSession, CallsEveryHandlerOnOneThreadOfItsOwn) {
    const ScriptedServer server(always({Send{answerBytes(200, "")}}));

    const Result answered = resultOf(get(server.url("/")));
    const Result refused = resultOf(get("path"));
    std::thread::id callersThread;
    std::future<Result> fromElsewhere;
    std::thread([&] {
        callersThread = std::this_thread::get_id();
        fromElsewhere = send(get(server.url("/")));
    }).join();
    const Result elsewhere = resultOf(std::move(fromElsewhere));

    EXPECT_NE(answered.thread, std::this_thread::get_id());
    EXPECT_NE(answered.thread, callersThread);
    EXPECT_EQ(refused.thread, answered.thread);
    EXPECT_EQ(elsewhere.thread, answered.thread);
}

TEST(HttpSession, CallsAHandlerOnce) {
    const ScriptedServer server(always({Send{answerBytes(200, "")}}));
    std::atomic<int> calls = 0;
    const auto count = [&calls](auto&&...) { ++calls; };

    platform::httpSession::start(get(server.url("/")), count);
    platform::httpSession::start(get("path"), count);
    ASSERT_TRUE(server.waitForEndedConnections(1));
    // Handlers run one after another, so a call too many would have run before the last of these.
    for (int round = 0; round < 3; ++round) resultOf(get(server.url("/")));

    EXPECT_EQ(calls, 2);
}

TEST(HttpSession, ReturnsBeforeTheHandlerIsCalled) {
    std::promise<void> returned;
    std::promise<bool> seen;

    platform::httpSession::start(get("path"), [&](auto&&...) {
        seen.set_value(returned.get_future().wait_for(longestWait) == std::future_status::ready);
    });
    returned.set_value();

    EXPECT_TRUE(seen.get_future().get());
}

TEST(HttpSession, LetsNoRequestHoldAnotherBack) {
    const ScriptedServer silent(always({HoldOpen{}}));
    const ScriptedServer server(always({Send{answerBytes(200, "quick")}}));
    const IdleSocket full(IdleSocket::Kind::listening);

    std::future<Result> hanging = send(post(silent.url("/"), "{}", 60s));
    std::future<Result> sending = send(post(full.url(), std::string(32 * 1024 * 1024, 'x'), 60s));
    ASSERT_TRUE(silent.waitForRequests(1));

    expectAnswer(resultOf(post(server.url("/"))), 200, "quick");
    EXPECT_EQ(hanging.wait_for(0s), std::future_status::timeout);
    EXPECT_EQ(sending.wait_for(0s), std::future_status::timeout);
}

TEST(HttpSession, CarriesManyRequestsAtATime) {
    const ScriptedServer server(
        [](const RecordedRequest& request) { return Script{Send{answerBytes(200, "answer to " + request.body())}}; });

    std::vector<std::future<Result>> pending;
    for (int number = 0; number < 50; ++number) pending.push_back(send(post(server.url("/"), std::to_string(number))));

    for (int number = 0; number < 50; ++number) {
        const auto index = static_cast<std::size_t>(number);
        expectAnswer(resultOf(std::move(pending[index])), 200, "answer to " + std::to_string(number));
    }
    EXPECT_EQ(server.requests().size(), 50u);
}

TEST(HttpSession, TakesRequestsFromSeveralThreadsAtATime) {
    const ScriptedServer server(always({Send{answerBytes(200, "here")}}));

    std::vector<std::thread> threads;
    for (int number = 0; number < 4; ++number) {
        threads.emplace_back([&] {
            for (int round = 0; round < 5; ++round) expectAnswer(resultOf(post(server.url("/"))), 200, "here");
        });
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(server.requests().size(), 20u);
}

TEST(HttpSession, TakesARequestFromWithinAHandler) {
    const ScriptedServer server(inTurn({{Send{answerBytes(200, "one")}}, {Send{answerBytes(200, "two")}}}));
    const HttpRequest second = get(server.url("/second"));
    std::promise<std::future<Result>> started;

    platform::httpSession::start(get(server.url("/first")), [&](auto&&...) { started.set_value(send(second)); });

    expectAnswer(resultOf(started.get_future().get()), 200, "two");
}

TEST(HttpSession, CountsNoTimeOutForBytesThatCameWhileAHandlerRan) {
    const std::string header = "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n";
    const ScriptedServer slow(
        always({Send{header}, SendDripping{std::string(9, 'x'), 200ms}, Send{std::string(90, 'y')}}));
    const ScriptedServer quick(always({Send{answerBytes(200, "")}}));

    std::future<Result> dripping = send(get(slow.url("/"), 1s));
    ASSERT_TRUE(slow.waitForRequests(1));
    platform::httpSession::start(get(quick.url("/")), [&](auto&&...) { EXPECT_TRUE(slow.waitForEndedConnections(1)); });

    expectAnswer(resultOf(std::move(dripping)), 200, std::string(9, 'x') + std::string(90, 'y'));
}

TEST(HttpSession, LetsNoSignalInterruptTheDeliveryQueue) {
    std::promise<sigset_t> blocked;

    platform::httpSession::start(get("path"), [&](auto&&...) {
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        blocked.set_value(mask);
    });

    const sigset_t mask = blocked.get_future().get();
    for (const int signal : {SIGPIPE, SIGTERM, SIGINT, SIGCHLD}) EXPECT_EQ(sigismember(&mask, signal), 1) << signal;
}

// What the system refuses. Each in a process of its own, where the session has not begun.

// Zero when all is as it should be.
int answerWithoutThreads() {
    const ScriptedServer server(always({Send{answerBytes(200, "after all")}}));
    rlimit limit{};
    getrlimit(RLIMIT_NPROC, &limit);
    const rlim_t before = std::exchange(limit.rlim_cur, 1);
    // The superuser is above that limit.
    if (setrlimit(RLIMIT_NPROC, &limit) != 0 || (geteuid() == 0 && setuid(65534) != 0)) return 1;

    int calls = 0;
    std::optional<HttpError> error;
    platform::httpSession::start(get(server.url("/")), [&](auto body, auto response, auto theError) {
        if (!body && !response) error = theError;
        ++calls;
    });
    if (calls != 1 || !error || error->code != -1) return 2;

    limit.rlim_cur = before;
    setrlimit(RLIMIT_NPROC, &limit);
    const Result result = resultOf(get(server.url("/")));
    return result.body == "after all" ? 0 : 3;
}

TEST(HttpSessionDeathTest, AnswersWithAnErrorWhenNoThreadCanStartAndTriesAgainWithTheNextRequest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    EXPECT_EXIT(std::exit(answerWithoutThreads()), ::testing::ExitedWithCode(0), "");
}

#ifdef __linux__
constexpr int noRightToTry = 77;

int lookUpANameWithoutANetwork() {
    if (unshare(CLONE_NEWNET) != 0) return noRightToTry;
    const Result result = resultOf(get("http://name.invalid/"));
    return result.error && result.error->code == -1009 ? 0 : 1;
}

TEST(HttpSessionDeathTest, ReportsThatThereIsNoNetworkWhenNoNameCanBeFound) {
    if (geteuid() != 0) GTEST_SKIP() << "takes the superuser";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int exitCode = -1;

    EXPECT_EXIT(
        std::exit(lookUpANameWithoutANetwork()),
        [&](int status) {
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return exitCode == 0 || exitCode == noRightToTry;
        },
        "");
    if (exitCode == noRightToTry) GTEST_SKIP() << "this system lets no network be taken away";
}
#endif

// TLS

TEST(HttpSession, ReportsAServerThatDoesNotSpeakTls) {
    const std::vector<std::string> answers{answerBytes(400, "plain text here"), "garbage\r\n\r\n"};
    for (const std::string& bytes : answers) {
        SCOPED_TRACE(bytes);
        const ScriptedServer server(always({Send{bytes}, WaitUntilClientHasGone{}}));

        const Result result = resultOf(post("https://127.0.0.1:" + std::to_string(server.port()) + "/"));

        expectError(result, -1200, "A TLS error caused the secure connection to fail.");
    }
}

TEST(HttpSession, ReportsAServerThatClosesInTheMiddleOfTheTlsGreeting) {
    const ScriptedServer server(always({}));

    const Result result = resultOf(post("https://127.0.0.1:" + std::to_string(server.port()) + "/"));

    expectError(result, -1200, "A TLS error caused the secure connection to fail.");
}

TEST(HttpSession, TimesOutInTheTlsGreeting) {
    const ScriptedServer server(always({WaitUntilClientHasGone{}}));

    expectTimedOut(resultOf(post("https://127.0.0.1:" + std::to_string(server.port()) + "/", "{}", 1s)));

    EXPECT_TRUE(server.waitForEndedConnections(1));
}

// The openssl command as a server with a certificate that it has signed itself.
class SelfSignedServer {
  public:
    SelfSignedServer() {
        std::string pattern = ::testing::TempDir() + "http-contract-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        if (run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                 "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", folder_ + "/key", "-out", folder_ + "/cert"})) {
            begin();
        }
    }
    ~SelfSignedServer() {
        if (process_ > 0) {
            kill(process_, SIGTERM);
            waitpid(process_, nullptr, 0);
        }
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    SelfSignedServer(const SelfSignedServer&) = delete;
    SelfSignedServer& operator=(const SelfSignedServer&) = delete;

    // Empty when it could not be started.
    [[nodiscard]] std::string url() const { return port_.empty() ? "" : "https://127.0.0.1:" + port_ + "/"; }

  private:
    static pid_t spawn(std::vector<std::string> command, int output) {
        std::vector<char*> arguments;
        for (std::string& argument : command) arguments.push_back(argument.data());
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        pid_t process = -1;
        if (posix_spawnp(&process, arguments.front(), &actions, nullptr, arguments.data(), environ) != 0) process = -1;
        posix_spawn_file_actions_destroy(&actions);
        return process;
    }

    static bool run(const std::vector<std::string>& command) {
        int status = -1;
        const pid_t process = spawn(command, -1);
        return process > 0 && waitpid(process, &status, 0) == process && status == 0;
    }

    void begin() {
        std::array<int, 2> ends{};
        if (pipe(ends.data()) != 0) return;
        process_ = spawn({"openssl", "s_server", "-accept", "127.0.0.1:0", "-key", folder_ + "/key", "-cert",
                          folder_ + "/cert", "-www"},
                         ends[1]);
        close(ends[1]);
        // It says "ACCEPT 127.0.0.1:<port>" when it is ready.
        const std::unique_ptr<FILE, decltype(&std::fclose)> lines(fdopen(ends[0], "r"), std::fclose);
        std::array<char, 256> buffer;
        while (port_.empty() && std::fgets(buffer.data(), buffer.size(), lines.get()) != nullptr) {
            const std::string line = buffer.data();
            if (line.starts_with("ACCEPT ")) port_ = line.substr(line.rfind(':') + 1);
        }
        port_.erase(std::remove(port_.begin(), port_.end(), '\n'), port_.end());
    }

    std::string folder_;
    pid_t process_ = -1;
    std::string port_;
};

TEST(HttpSession, RefusesACertificateThatNobodyVouchesFor) {
    const SelfSignedServer server;
    if (server.url().empty()) GTEST_SKIP() << "takes the openssl command";

    expectError(resultOf(post(server.url())), -1202,
                "The certificate for this server is invalid. You might be connecting to a server that is pretending "
                "to be “127.0.0.1” which could put your confidential information at risk.");
}

// Exits while the first of these handlers runs and the others' greetings go on.
[[noreturn]] void exitAmidGreetings(const std::string& url) {
    static std::promise<void>& first = *new std::promise<void>;
    static std::once_flag once;
    for (int number = 0; number < 8; ++number) {
        platform::httpSession::start(get(url), [](auto&&...) { std::call_once(once, [] { first.set_value(); }); });
    }
    first.get_future().wait();
    std::exit(0);
}

TEST(HttpSessionDeathTest, LetsTheProcessExitWhileItIsInTheMiddleOfThings) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The processes to be ended run this function from its beginning, and use the server of the first.
    constexpr const char* variable = "HTTP_CONTRACT_TEST_TLS_SERVER";
    std::optional<SelfSignedServer> server;
    if (getenv(variable) == nullptr) {
        server.emplace();
        if (server->url().empty()) GTEST_SKIP() << "takes the openssl command";
        setenv(variable, server->url().c_str(), 1);
    }
    const std::string url = getenv(variable);

    for (int round = 0; round < 20; ++round) EXPECT_EXIT(exitAmidGreetings(url), ::testing::ExitedWithCode(0), "");

    unsetenv(variable);
}

}  // namespace
