/*
 * Supplies the checks and secrets behind the channel: random tokens with their text and byte
 * forms, a private folder for the socket, and the kernel's record of who is connected. Functions
 * that can fail say so by false or an empty string, and callers must test that before using the
 * output.
 */
#include "channel_security.h"
#include <cerrno>
#include <cstdlib>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::detail {

bool make_channel_token(ChannelToken& token) {
    size_t filled = 0;
    while (filled < token.size()) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues behind what is already filled.
        const ssize_t got = getrandom(token.data() + filled, token.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    return true;
}

bool tokens_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    uint8_t difference = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Differing bits are gathered instead of returning at the first mismatch: 0x41 against
        // 0x43 leaves 0x02, and later equal bytes cannot clear it.
        difference = static_cast<uint8_t>(difference | (static_cast<uint8_t>(a[i]) ^ static_cast<uint8_t>(b[i])));
    }
    return difference == 0;
}

std::string token_to_hex(const ChannelToken& token) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : token) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 0xF]);
    }
    return hex;
}

// Accepts both letter cases and needs exactly 32 digits; "3f" becomes 3 * 16 + 15 = 63. A bad
// digit midway leaves the earlier bytes of token already overwritten.
bool token_from_hex(std::string_view hex, ChannelToken& token) {
    if (hex.size() != token.size() * 2) {
        return false;
    }
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < token.size(); ++i) {
        const int high = nibble(hex[2 * i]);
        const int low = nibble(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        token[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

std::string token_bytes(const ChannelToken& token) {
    // The size is passed explicitly because a token may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(token.data()), token.size());
}

std::string create_private_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string base = runtime != nullptr && runtime[0] == '/' && folder_is_private(runtime) ? runtime : "/tmp";
    std::string pattern = base + "/vosk-channel-XXXXXX";
    // mkdtemp creates the folder atomically with mode 0700.
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    // mkdtemp has replaced the six X characters in place, so this is now the real path.
    return pattern;
}

bool folder_is_private(const std::string& folder) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a suitable folder fails the directory
    // test below.
    if (lstat(folder.c_str(), &info) != 0) {
        return false;
    }
    // The mask includes the setuid, setgid and sticky bits, so 02700 is refused as well as 0750.
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 07777) == 0700;
}

bool peer_credentials(int socket_descriptor, PeerCredentials& credentials) {
    struct ucred peer {};
    socklen_t length = sizeof peer;
    if (getsockopt(socket_descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer) {
        return false;
    }
    credentials.pid = peer.pid;
    credentials.uid = peer.uid;
    return true;
}

}  // namespace plat::detail
