#pragma once
// Unpacks a packed buffer: the unpacked size as 4 bytes, little-endian, then
// a zlib stream. The start-up update ships its data files this way.
#include <cstdint>
#include <string>
#include <string_view>

// Largest unpacked size accepted; a larger size field marks a bad buffer.
constexpr std::uint32_t kMaxUnpackedSize = 0x100000;

// True with out holding the unpacked bytes (fewer than the size field when
// the stream ends early). False, out empty, when the buffer is too short,
// the size is 0 or above kMaxUnpackedSize, or the stream is corrupt,
// truncated or unpacks to more than the size field says.
bool UnpackData(std::string_view packed, std::string& out);
