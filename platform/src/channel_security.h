#pragma once
// What keeps the channel between the two programs closed to every other process: a private
// folder for the socket, a random token handed only to the started child, and the kernel's
// word on who is at the other end of a connection.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace plat::detail {

using ChannelToken = std::array<uint8_t, 16>;

// Fresh random bytes from the kernel; false only when the kernel gives none.
bool make_channel_token(ChannelToken& token);

// Takes the same time whichever byte differs, so the answer leaks nothing about the token.
bool tokens_equal(std::string_view a, std::string_view b);

std::string token_to_hex(const ChannelToken& token);
bool token_from_hex(std::string_view hex, ChannelToken& token);
std::string token_bytes(const ChannelToken& token);

// Creates a new folder of mode 0700 in the user's runtime folder ($XDG_RUNTIME_DIR, else
// /tmp) and answers its path, or an empty string.
std::string create_private_folder();

// Whether `folder` is a real folder (no link) of this user with mode 0700.
bool folder_is_private(const std::string& folder);

struct PeerCredentials {
    pid_t pid = 0;
    uid_t uid = 0;
};

// The credentials the kernel recorded for the other end of a connected local socket.
bool peer_credentials(int socket_descriptor, PeerCredentials& credentials);

}  // namespace plat::detail
