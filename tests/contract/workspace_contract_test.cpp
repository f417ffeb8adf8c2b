#include "platform/workspace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/shell.h"

namespace {

using platform::openInBrowser;
using platform::Url;

Url url(const std::string& text) { return Url::parse(text).value(); }

// The opener found first is a script of the test's own.
class Workspace : public testing::Test {
  protected:
    void SetUp() override { setenv("PATH", (folder_.path().string() + ":/usr/bin:/bin").c_str(), 1); }

    [[nodiscard]] std::filesystem::path file(const std::string& name) const { return folder_.path() / name; }

    // In the script, "$note" is a file to write to.
    void opener(const std::string& shellText, unsigned mode = 0755) const {
        std::ofstream(file("xdg-open")) << "#!/bin/sh\nnote=" << file("noted").string() << "\n" << shellText << "\n";
        chmod(file("xdg-open").c_str(), mode);
    }
    [[nodiscard]] std::string noted() const {
        std::ostringstream text;
        text << std::ifstream(file("noted"), std::ios::binary).rdbuf();
        return text.str();
    }

    testSupport::TemporaryFolder folder_;
};

TEST_F(Workspace, TheAddressArrivesByteForByteAsTheOneArgument) {
    for (const char* address : {"http://Host.Example/A%20b?q=%2F&x=1#f", "https://e.example/$(touch%20x);id&a='b'*?",
                                "http://[::1]:8080//a//", "http://user:pass@e.example/", "mailto:a@b.example",
                                "http://e.example/%E2%9C%93"}) {
        opener("printf '%s|%s' \"$#\" \"$1\" >\"$note\"");
        EXPECT_TRUE(openInBrowser(url(address)));
        EXPECT_EQ(noted(), std::string("1|") + address);
    }
}

TEST_F(Workspace, AnOpenerThatFailsIsAFailure) {
    for (const char* end : {"exit 1", "exit 4", "kill -9 $$"}) {
        opener(end);
        EXPECT_FALSE(openInBrowser(url("http://e.example"))) << end;
    }
}

TEST_F(Workspace, AnOpenerThatIsMissingOrNotExecutableIsAFailure) {
    setenv("PATH", folder_.path().c_str(), 1);
    EXPECT_FALSE(openInBrowser(url("http://e.example")));
    opener("exit 0", 0644);
    EXPECT_FALSE(openInBrowser(url("http://e.example")));
}

TEST_F(Workspace, AnOpenerThatBecomesTheBrowserIsASuccess) {
    opener("echo started >\"$note\"; exec sleep 5");
    EXPECT_TRUE(openInBrowser(url("http://e.example")));
    EXPECT_EQ(noted(), "started\n");
}

TEST_F(Workspace, AnAddressWithoutASchemeStartsNothing) {
    opener("echo started >\"$note\"");
    for (const char* address : {"/etc/passwd", "e.example", "-h", "?q", "#f"}) {
        EXPECT_FALSE(openInBrowser(url(address))) << address;
    }
    EXPECT_FALSE(std::filesystem::exists(file("noted")));
}

TEST_F(Workspace, TheOpenerHasNeitherOurStreamsNorOurDescriptorsNorOurTerminal) {
    constexpr int leaked = 77;
    ASSERT_EQ(dup2(STDERR_FILENO, leaked), leaked);
    opener(R"sh({ readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2; ls /proc/$$/fd | grep -c 77; } >"$note"
              [ "$(ps -o sid= -p $$ | tr -d ' ')" = $$ ] && echo own session >>"$note")sh");
    EXPECT_TRUE(openInBrowser(url("http://e.example")));
    close(leaked);

    // The second is the script's own.
    EXPECT_EQ(noted(), "/dev/null\n" + file("noted").string() + "\n/dev/null\n0\nown session\n");
}

}  // namespace
