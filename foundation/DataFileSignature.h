#pragma once
// Ed25519 signatures of the start-up update's data files: the last 64 bytes
// of a file sign everything before them. The program checks them with the
// public key the build names (ZELK_UPDATE_PUBLIC_KEY, hex); a build without
// one accepts no downloaded file. Signing is for the packing tool and the
// tests, with a private key the caller reads. Any thread.
#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kDataFileSignatureSize = 64;

// The build's raw 32-byte public key; empty when the build has none.
std::string UpdatePublicKey();

// True when file ends with a good signature, by publicKey (raw 32 bytes), of
// the bytes before it.
bool VerifyDataFileSignature(std::string_view file, std::string_view publicKey);

// Appends the signature of bytes by the PEM private key; false, bytes
// untouched, when the key cannot be read or is not an Ed25519 key.
bool SignDataFile(std::string& bytes, std::string_view privateKeyPem);
