// The pieces that keep the channel private: the folder, the token, the kernel's credentials.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include "../../platform/src/channel_security.h"

namespace {

using namespace plat::detail;

// Exercises the helpers behind the channel's access checks: making tokens and carrying them as hex
// text, comparing them, creating and judging a private folder, and reading the credentials of a
// socket's other end. The tests share no state. Most refusals are paired with an accepted case
// that differs in one respect, so that a failure points to one rule.
TEST(ChannelSecurity, TokensAreFreshAndSurviveTheEnvironment) {
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        ChannelToken token{};
        ASSERT_TRUE(make_channel_token(token));
        const std::string hex = token_to_hex(token);
        EXPECT_EQ(hex.size(), 32u);
        EXPECT_TRUE(seen.insert(hex).second) << "a token came twice";
        ChannelToken back{};
        ASSERT_TRUE(token_from_hex(hex, back));
        EXPECT_EQ(back, token);
    }
}

TEST(ChannelSecurity, MalformedTokenTextsAreRefused) {
    ChannelToken token{};
    // Lengths of 0, 2, 31 and 33 digits, then two texts of the right length 32 with one character
    // that is not a hex digit.
    for (const char* text : {"", "00", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
                             "0123456789abcdef0123456789abcdeg", "0123456789abcdef 123456789abcdef"}) {
        EXPECT_FALSE(token_from_hex(text, token)) << text;
    }
    // Capital digits are accepted too, even mixed with small ones.
    EXPECT_TRUE(token_from_hex("0123456789ABCDEF0123456789abcdef", token));
}

TEST(ChannelSecurity, TokenComparison) {
    const std::string a(16, 'a');
    // Differences at either end catch a comparison that leaves out the first or the last byte.
    std::string last_differs = a;
    last_differs.back() = 'b';
    std::string first_differs = a;
    first_differs.front() = 'b';
    EXPECT_TRUE(tokens_equal(a, a));
    EXPECT_FALSE(tokens_equal(a, last_differs));
    EXPECT_FALSE(tokens_equal(a, first_differs));
    EXPECT_FALSE(tokens_equal(a, a.substr(0, 15)));
    EXPECT_FALSE(tokens_equal(a, ""));
}

TEST(ChannelSecurity, PrivateFolderHasMode0700) {
    const std::string folder = create_private_folder();
    ASSERT_FALSE(folder.empty());
    struct stat info {};
    // lstat does not follow links, so a link to a folder would fail the directory check below.
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask takes in the set-id and sticky bits too, so none of them may be set.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());
    EXPECT_TRUE(folder_is_private(folder));
    rmdir(folder.c_str());
}

TEST(ChannelSecurity, FoldersThatAreNotPrivate) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const std::string open_folder = base + "/open";
    const std::string private_folder = base + "/private";
    const std::string link = base + "/link";
    const std::string file = base + "/file";
    ASSERT_EQ(mkdir(open_folder.c_str(), 0700), 0);
    // The umask can take bits away from the mode given to mkdir; chmod sets exactly 0755.
    ASSERT_EQ(chmod(open_folder.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(private_folder.c_str(), 0700), 0);
    // The link leads to a folder that passes by itself, so only being a link can cause the
    // refusal.
    ASSERT_EQ(symlink(private_folder.c_str(), link.c_str()), 0);
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    // With the mode a private folder has, the file can be refused only for its type.
    chmod(file.c_str(), 0700);

    EXPECT_TRUE(folder_is_private(private_folder));
    EXPECT_FALSE(folder_is_private(open_folder));
    EXPECT_FALSE(folder_is_private(link));
    EXPECT_FALSE(folder_is_private(file));
    EXPECT_FALSE(folder_is_private(base + "/missing"));
}

TEST(ChannelSecurity, PeerCredentialsNameTheProcessAtTheOtherEnd) {
    int pair[2];
    // Both ends are made by this process, so the peer's credentials must be its own.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    PeerCredentials credentials;
    ASSERT_TRUE(peer_credentials(pair[0], credentials));
    EXPECT_EQ(credentials.pid, getpid());
    EXPECT_EQ(credentials.uid, getuid());
    close(pair[0]);
    close(pair[1]);
    EXPECT_FALSE(peer_credentials(-1, credentials));
}

}  // namespace
