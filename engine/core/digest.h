#pragma once
// SHA-256, its keyed form (HMAC-SHA-256) and base64, in plain C++ so that
// every platform the game builds for (the browser too) hashes the same way.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view message);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);
// Lower-case hexadecimal of the first `count` bytes (all by default).
std::string HexOf(const Sha256Digest& digest, size_t count = 32);
// Standard base64 with padding.
std::string Base64(std::string_view bytes);

}  // namespace engine
