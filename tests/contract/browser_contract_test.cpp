#include "platform/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/shell.h"

namespace {

using namespace std::chrono_literals;
using platform::openInBrowser;
using platform::Url;
using testSupport::quoted;
using testSupport::shell;

// The first opener in PATH is a script of the test, which runs in the test's folder.
class OpenInBrowser : public testing::Test {
  protected:
    void SetUp() override { setenv("PATH", (folder_.path().string() + ":/usr/bin:/bin").c_str(), 1); }

    [[nodiscard]] std::filesystem::path file(const std::string& name) const { return folder_.path() / name; }

    void opener(const std::string& shellText, unsigned mode = 0755) const {
        std::ofstream(file("xdg-open")) << "#!/bin/sh\ncd " << quoted(folder_.path()) << "\n" << shellText << "\n";
        chmod(file("xdg-open").c_str(), mode);
    }
    [[nodiscard]] std::string textOf(const std::string& name) const { return testSupport::textOf(file(name)); }
    static bool opens(const std::string& address = "http://e.example/") {
        return openInBrowser(Url::parse(address).value());
    }

    testSupport::TemporaryFolder folder_;
};

TEST_F(OpenInBrowser, TheAddressArrivesByteForByteAsTheOneArgument) {
    for (const char* address : {"http://Host.Example/A%20b?q=%2F&x=1#f", "https://e.example/$(touch%20x);id&a='b'*?",
                                "http://[::1]:8080//a//", "http://user:pass@e.example/", "mailto:a@b.example",
                                "http://e.example/%E2%9C%93"}) {
        opener("printf '%s|%s' \"$#\" \"$1\" >noted");
        EXPECT_TRUE(opens(address));
        EXPECT_EQ(textOf("noted"), std::string("1|") + address);
    }
}

TEST_F(OpenInBrowser, AnOpenerThatFailsIsAFailure) {
    for (const char* end : {"exit 1", "exit 4", "kill -9 $$"}) {
        opener(end);
        EXPECT_FALSE(opens()) << end;
    }
}

TEST_F(OpenInBrowser, AnOpenerThatIsMissingOrNotExecutableIsAFailure) {
    setenv("PATH", folder_.path().c_str(), 1);
    EXPECT_FALSE(opens());
    opener("exit 0", 0644);
    EXPECT_FALSE(opens());
}

TEST_F(OpenInBrowser, AnOpenerThatRunsLongerThanASecondIsASuccess) {
    opener("echo started >noted; sleep 1.5; exit 1");
    EXPECT_TRUE(opens());
    EXPECT_EQ(textOf("noted"), "started\n");
}

TEST_F(OpenInBrowser, AnAddressWithoutASchemeStartsNothing) {
    opener("echo started >noted");
    for (const char* address : {"/etc/passwd", "e.example", "-h", "?q", "#f"}) {
        EXPECT_FALSE(opens(address)) << address;
    }
    EXPECT_FALSE(std::filesystem::exists(file("noted")));
}

TEST_F(OpenInBrowser, TheOpenerInheritsNoStreamDescriptorOrTerminal) {
    constexpr int leaked = 77;
    ASSERT_EQ(dup2(STDERR_FILENO, leaked), leaked);
    std::ofstream(file("input")) << "not for the opener";
    ASSERT_NE(std::freopen(file("input").c_str(), "r", stdin), nullptr);
    opener(R"sh(found=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2; ls /proc/$$/fd | grep -c 77)
              echo "$found" >noted
              [ "$(ps -o sid= -p $$ | tr -d ' ')" = $$ ] && echo own session >>noted)sh");
    EXPECT_TRUE(opens());
    close(leaked);
    EXPECT_EQ(textOf("noted"), "/dev/null\n/dev/null\n/dev/null\n0\nown session\n");
}

// Lets the opener wait for a line from a named pipe, the gate.
class OpenersProcess : public OpenInBrowser {
  protected:
    void SetUp() override {
        OpenInBrowser::SetUp();
        ASSERT_EQ(mkfifo(file("gate").c_str(), 0600), 0);
        ASSERT_EQ(mkfifo(file("answer").c_str(), 0600), 0);
    }

    // False if no process waits.
    [[nodiscard]] bool openGate() const {
        return shell("timeout 30 sh -c " + quoted("echo >" + quoted(file("gate")))).status == 0;
    }
};

TEST_F(OpenersProcess, OutlivesTheCallerAndItsProcessGroup) {
    opener("read line <gate; echo still here >answer");
    // Kills its whole process group, as a closing terminal does.
    const auto caller = shell("setsid --wait sh -c " + quoted(CHILD_PATH " http://e.example/; kill -KILL 0"));
    EXPECT_EQ(caller.output, "opened\n");
    EXPECT_TRUE(openGate());
    EXPECT_EQ(shell("timeout 30 cat " + quoted(file("answer"))).output, "still here\n");
}

TEST_F(OpenersProcess, LeavesNoZombieWhenItEndsLate) {
    opener("echo $$ >pid; read line <gate");
    ASSERT_TRUE(opens());
    const std::filesystem::path process = "/proc/" + std::to_string(std::stoi(textOf("pid")));
    ASSERT_TRUE(std::filesystem::exists(process));
    ASSERT_TRUE(openGate());

    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::filesystem::exists(process) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_FALSE(std::filesystem::exists(process));
}

TEST_F(OpenersProcess, StartsWithDefaultSignals) {
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &blocked, nullptr), 0);
    // By exec, since a shell that waits for a child blocks signals itself.
    opener("exec grep -E '^Sig(Blk|Ign):' /proc/self/status >signals");
    EXPECT_TRUE(opens());
    pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
    std::signal(SIGPIPE, SIG_DFL);

    // The C library uses two signals itself.
    constexpr unsigned long long ofTheLibrary = 1ULL << 31 | 1ULL << 32;
    unsigned long long blockedInChild = ~0ULL;
    unsigned long long ignoredInChild = ~0ULL;
    ASSERT_EQ(std::sscanf(textOf("signals").c_str(), "SigBlk: %llx SigIgn: %llx", &blockedInChild, &ignoredInChild), 2);
    EXPECT_EQ(blockedInChild, 0U);
    EXPECT_EQ(ignoredInChild & ~ofTheLibrary, 0U);
}

TEST_F(OpenersProcess, HasTheUsersEnvironment) {
    setenv("DISPLAY", ":77", 1);
    opener("echo \"$DISPLAY\" >display");
    EXPECT_TRUE(opens());
    EXPECT_EQ(textOf("display"), ":77\n");
}

TEST_F(OpenersProcess, IsFoundByPath) {
    const testSupport::TemporaryFolder first;
    std::ofstream(first.path() / "xdg-open") << "not executable";
    setenv("PATH", ("/nonexistent:" + first.path().string() + ":" + std::getenv("PATH")).c_str(), 1);
    opener("echo started >note");
    EXPECT_TRUE(opens());
    EXPECT_EQ(textOf("note"), "started\n");
}

}  // namespace
