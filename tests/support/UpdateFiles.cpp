/*
 * Builds update files by packing text, then enciphering it and signing it with the test key read
 * from the fixtures folder; one step can be broken to give each UpdateFileFault. BadZlib and
 * BadLength change the packed body before the shared encipher-and-sign at the end. The other
 * faults return from their own case, with the damage done before or after signing.
 */
#include "tests/support/UpdateFiles.h"

#include "foundation/DataFileSignature.h"
#include "foundation/PackedDataFile.h"
#include "tests/support/TestPath.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// A second Ed25519 key, made once, that the program does not trust.
std::string OtherKeyPem()
{
    // The lambda runs once per process, so every BadSignature file is signed with the same
    // untrusted key.
    static const std::string pem = [] {
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        std::string text(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        EVP_PKEY_free(key);
        return text;
    }();
    return pem;
}

std::string Signed(std::string packed, const std::string& pem)
{
    if (!SignDataFile(packed, pem))
        throw std::runtime_error("the test key cannot sign");
    return packed;
}

} // namespace

std::string TestUpdateKeyPem()
{
    // The fixture path is resolved beside the test program.
    std::ifstream in(TestPath(ZELK_TEST_FIXTURES "/update/test-update-key.pem"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string MakeUpdateFile(std::string_view text, UpdateFileFault fault)
{
    const std::string key = TestUpdateKeyPem();
    std::string body = PackBody(text);
    switch (fault) {
    case UpdateFileFault::None:
        break;
    case UpdateFileFault::FlippedByte: {
        std::string file = Signed(EncipherBody(body), key);
        // Flips bit 0x20 of the byte a third of the way into the signed file; in a 30-byte file
        // that is byte 10.
        file[file.size() / 3] ^= 0x20;
        return file;
    }
    case UpdateFileFault::BadSignature:
        return Signed(EncipherBody(body), OtherKeyPem());
    case UpdateFileFault::BadCrc: {
        std::string packed = EncipherBody(body);
        // The lowest bit of the last enciphered byte changes before signing, so the signature
        // matches the damaged trailer.
        packed.back() ^= 0x01;
        return Signed(packed, key);
    }
    case UpdateFileFault::EightBytes:
        // Only the first 8 enciphered bytes are signed.
        return Signed(EncipherBody(body).substr(0, 8), key);
    case UpdateFileFault::BadZlib:
        // Keeps the first 4 bytes and overwrites the rest with 'z', leaving the size unchanged.
        body.replace(4, std::string::npos, std::string(body.size() - 4, 'z'));
        break;
    case UpdateFileFault::BadLength:
        // Raises the first byte by one, wrapping at the top of a char.
        body[0] = static_cast<char>(body[0] + 1);
        break;
    }
    return Signed(EncipherBody(body), key);
}
