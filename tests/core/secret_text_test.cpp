#include "core/secret_text.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/locked_bytes.h"

namespace paylog {
namespace {

// The bytes of every locked block as it was given back, seen through the
// release hook (after the wipe, before the free), never by reading freed
// memory.
std::vector<std::vector<unsigned char>> released;

void keepReleased(std::span<const unsigned char> wiped) {
    released.emplace_back(wiped.begin(), wiped.end());
}

bool allZero(const std::vector<unsigned char>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; });
}

class SecretTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        released.clear();
        setReleasedBytesHook(keepReleased);
    }
    void TearDown() override { setReleasedBytesHook(nullptr); }

    static SecretText secret(const std::string& typed) {
        LackingCharacters unheld;
        SecretText text = SecretText::fromUtf8(typed, unheld);
        EXPECT_TRUE(unheld.empty());
        return text;
    }
};

TEST_F(SecretTextTest, HoldsTheGbkOfWhatWasTyped) {
    LackingCharacters unheld;
    const SecretText text = SecretText::fromUtf8("密码a\xF0\x9F\x98\x80z", unheld);
    EXPECT_EQ(text.view(), "密码az"_gbk);
    EXPECT_EQ(unheld, LackingCharacters{0x1F600});
    EXPECT_TRUE(SecretText().empty());
    EXPECT_EQ(SecretText().view(), TextView(""));
}

TEST_F(SecretTextTest, BytesAreWipedWhenTheTextGoes) {
    { const SecretText text = secret("old password"); }
    ASSERT_EQ(released.size(), 1U);
    EXPECT_GE(released[0].size(), std::string("old password").size());
    EXPECT_TRUE(allZero(released[0]));
}

TEST_F(SecretTextTest, OldBytesAreWipedWhenReplaced) {
    SecretText held = secret("first");
    held = secret("second one");
    ASSERT_EQ(released.size(), 1U);  // the first; the moved-from second held nothing
    EXPECT_TRUE(allZero(released[0]));
    EXPECT_EQ(held.view(), TextView("second one"));
    held = SecretText();  // replaced by the empty password
    ASSERT_EQ(released.size(), 2U);
    EXPECT_TRUE(allZero(released[1]));
}

TEST_F(SecretTextTest, MovingHandsOverTheOneCopy) {
    SecretText first = secret("pw");
    SecretText second = std::move(first);
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(first.empty());  // NOLINT: the moved-from text is checked on purpose
    EXPECT_EQ(second.view(), TextView("pw"));
}

// In a child of its own, so that the test program itself stays as it was:
// once asked, a crash of the process writes no core file.
TEST(CoreDumpTest, ProcessKeepsItsMemoryOutOfCoreDumps) {
#ifdef _WIN32
    GTEST_SKIP() << "core files, and a forked child to ask, are POSIX's";
#else
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!keepMemoryOutOfCoreDumps()) _exit(1);
        rlimit core{};
        if (getrlimit(RLIMIT_CORE, &core) != 0 || core.rlim_cur != 0 || core.rlim_max != 0)
            _exit(2);
        _exit(prctl(PR_GET_DUMPABLE) == 0 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: refused, 2: a core limit, 3: still dumpable";
#endif
}

}  // namespace
}  // namespace paylog
