#pragma once
// The start-up update's packed data files, as the update servers keep them
// and the per-user cache stores them:
//
//   body     RC4-enciphered: unpacked length (4 bytes, little-endian,
//            1 to 1,048,576), then a zlib stream of UTF-8 text
//   trailer  CRC-32 of the enciphered body, 4 bytes, little-endian
//   seal     Ed25519 signature of body and trailer, 64 bytes
//
// The RC4 key is the update service's and ours. Free functions; any thread.
#include <string>
#include <string_view>

// The text of a packed file, checked whole: the seal against publicKey (raw
// 32 bytes), more than 8 bytes before the seal, the trailer, the length and
// the stream. False, text empty, when any check fails.
bool ReadPackedDownload(std::string_view file, std::string_view publicKey, std::string& text);

// Writing, for the packing tool and tests. The unpacked length and zlib
// stream of text.
std::string PackBody(std::string_view text);
// body enciphered, with its trailer; the seal is added by SignDataFile.
std::string EncipherBody(std::string_view body);
