#include "shell/formats/Md5.h"

#include <openssl/evp.h>

namespace tortivane {

namespace {

// Fetched once: an implicit fetch on every call costs more than hashing a small record.
const EVP_MD* Md5Algorithm() {
    static const EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return algorithm;
}

}  // namespace

std::optional<TMd5Digest> Md5(std::span<const uint8_t> data) {
    const EVP_MD* algorithm = Md5Algorithm();
    if (algorithm == nullptr) return std::nullopt;
    TMd5Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, algorithm, nullptr) != 1 ||
        length != digest.size()) {
        return std::nullopt;
    }
    return digest;
}

}  // namespace tortivane
