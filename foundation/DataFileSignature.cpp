/*
 * Signs and verifies data files with Ed25519: the signature is appended to the file's bytes, and
 * verification splits the last kDataFileSignatureSize bytes off and checks them against everything
 * before. The update key comes from a compiled-in hex string turned into raw key bytes. OpenSSL
 * objects are held by unique_ptrs with their matching free functions, so every early return
 * releases them.
 */
#include "foundation/DataFileSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <UpdateService.h>

#include <memory>

namespace {

// Deleters let unique_ptr release each OpenSSL object with its matching free call.
struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// Raw Ed25519 public keys are this many bytes; the hex form is twice as long.
constexpr std::size_t kPublicKeySize = 32;

// Gives the nibble value of a hex digit in either case, and -1 for any other character.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

std::string UpdatePublicKey()
{
    const std::string_view hex = kUpdatePublicKeyHex;
    // A wrong length or any non-hex pair gives an empty string, which VerifyDataFileSignature then
    // rejects through its size check.
    if (hex.size() != 2 * kPublicKeySize)
        return {};
    std::string key;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return {};
        // Each pair becomes one byte, high digit first: "4f" gives 4 << 4 | 15 = 0x4f.
        key.push_back(static_cast<char>(high << 4 | low));
    }
    return key;
}

bool VerifyDataFileSignature(std::string_view file, std::string_view publicKey)
{
    // A file shorter than a signature cannot be split, and this check also keeps the substr calls
    // below in range.
    if (publicKey.size() != kPublicKeySize || file.size() < kDataFileSignatureSize)
        return false;
    const KeyPtr key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Bytes(publicKey), publicKey.size()));
    const ContextPtr context(EVP_MD_CTX_new());
    // Ed25519 takes no separate digest, so the digest type is null and the whole message is
    // verified in one call.
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    const std::string_view signed_ = file.substr(0, file.size() - kDataFileSignatureSize);
    const std::string_view signature = file.substr(signed_.size());
    return EVP_DigestVerify(context.get(), Bytes(signature), signature.size(), Bytes(signed_),
                            signed_.size()) == 1;
}

bool SignDataFile(std::string& bytes, std::string_view privateKeyPem)
{
    const std::unique_ptr<BIO, BioFree> bio(
        BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
    if (!bio)
        return false;
    // Only an Ed25519 private key is accepted; a key of any other type fails instead of signing in
    // another form.
    const KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    const ContextPtr context(EVP_MD_CTX_new());
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519 || !context ||
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    unsigned char signature[kDataFileSignatureSize];
    std::size_t length = sizeof signature;
    // A length other than the buffer size also fails, so exactly kDataFileSignatureSize bytes are
    // appended.
    if (EVP_DigestSign(context.get(), signature, &length, Bytes(bytes), bytes.size()) != 1 ||
        length != sizeof signature)
        return false;
    // bytes gains the signature only here; every earlier false return leaves it unchanged.
    bytes.append(reinterpret_cast<const char*>(signature), length);
    return true;
}
