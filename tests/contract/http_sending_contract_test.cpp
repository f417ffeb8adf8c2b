// The bytes of requests.
#include "platform/http.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/contract/http_requests.h"
#include "tests/support/scripted_server.h"

namespace {

using namespace std::string_literals;
using namespace httpContract;
using namespace testSupport;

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

    const Result result = resultOf(post(server.url("//a/./b/../c%2Fd%C3%A9//?q=a%20b&&r=/../#part"), body));

    expectAnswer(result, 201, "made");
    ASSERT_EQ(server.requests().size(), 1u);
    const RecordedRequest request = server.requests().front();
    EXPECT_EQ(request.requestLine(), "POST //a/./b/../c%2Fd%C3%A9//?q=a%20b&&r=/../ HTTP/1.1");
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

TEST(HttpSession, AcceptsAnUpperCaseSchemeAndRequestsTheRootWithoutAPath) {
    const ScriptedServer server(always({Send{answerBytes(200, "root")}}));

    expectAnswer(resultOf(post("HTTP://127.0.0.1:" + std::to_string(server.port()))), 200, "root");

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().target(), "/");
}

TEST(HttpSession, SendsALargeBodyWithoutExpect100Continue) {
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

    expectAnswer(resultOf(post(server.url("/"))), 200, "direct");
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

TEST(HttpSession, DeliversTheChallengeIfTheCredentialsOfTheUrlAreRejected) {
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

    expectAnswer(resultOf(post(server.url("/with-cookies/a"))), 200, "");
    expectAnswer(resultOf(post(server.url("/with-cookies/a"))), 200, "");

    ASSERT_EQ(server.requests().size(), 3u);
    EXPECT_TRUE(server.requests().at(0).valuesOf("Cookie").empty());
    EXPECT_EQ(server.requests().at(1).valuesOf("Cookie"), std::vector<std::string>{"first=1"});
    const std::vector<std::string> both = server.requests().at(2).valuesOf("Cookie");
    ASSERT_EQ(both.size(), 1u);
    EXPECT_TRUE(both.front() == "first=1; second=2" || both.front() == "second=2; first=1") << both.front();
}

}  // namespace
