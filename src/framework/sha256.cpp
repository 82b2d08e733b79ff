/*
 * Feeds bytes into one OpenSSL digest context that the object owns for its whole life and turns
 * the finished sum into hexadecimal text; an OpenSSL call that fails becomes an exception.
 */
#include "framework/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace wh {

struct Sha256::Context {
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(digest); }
};

namespace {

void Check(int result) {
    if (result != 1) throw std::runtime_error("the SHA-256 sum cannot be worked out");
}

}  // namespace

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    if (context_->digest == nullptr) throw std::bad_alloc();
    Check(EVP_DigestInit_ex(context_->digest, EVP_sha256(), nullptr));
}

Sha256::~Sha256() = default;

void Sha256::Update(std::string_view bytes) {
    Check(EVP_DigestUpdate(context_->digest, bytes.data(), bytes.size()));
}

std::string Sha256::HexDigest() {
    unsigned char sum[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    Check(EVP_DigestFinal_ex(context_->digest, sum, &length));
    // A finished context takes no more bytes until it is initialised again; this readies the same
    // object for its next sum.
    Check(EVP_DigestInit_ex(context_->digest, EVP_sha256(), nullptr));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3F gives 3, then f.
        hex += kDigits[sum[i] >> 4];
        hex += kDigits[sum[i] & 0x0F];
    }
    return hex;
}

}  // namespace wh
