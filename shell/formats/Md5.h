// MD5 digests of archive records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tortivane {

using TMd5Digest = std::array<uint8_t, 16>;

// Nothing when the crypto library offers no MD5 (a FIPS-only configuration, for one).
std::optional<TMd5Digest> Md5(std::span<const uint8_t> data);

}  // namespace tortivane
