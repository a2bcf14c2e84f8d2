/*
 * Reads the little-endian size field, allocates that many bytes and inflates the zlib stream into
 * them with one uncompress call. Output longer than the field therefore fails.
 */
#include "foundation/UnpackData.h"

#include <zlib.h>

#include <new>

namespace {

constexpr std::size_t kSizeFieldLength = 4;

std::uint32_t ReadSizeField(std::string_view packed)
{
    std::uint32_t size = 0;
    // Reads from the last byte down: 10 27 00 00 gives 0x2710, that is 10000.
    for (std::size_t i = kSizeFieldLength; i-- > 0;)
        size = (size << 8) | static_cast<unsigned char>(packed[i]);
    return size;
}

} // namespace

bool UnpackData(std::string_view packed, std::string& out)
{
    out.clear();
    // At least one byte of stream must follow the size field.
    if (packed.size() <= kSizeFieldLength)
        return false;
    const std::uint32_t size = ReadSizeField(packed);
    if (size == 0 || size > kMaxUnpackedSize)
        return false;
    try {
        out.assign(size, '\0');
    } catch (const std::bad_alloc&) {
        return false;
    }
    uLongf produced = size;
    const std::string_view stream = packed.substr(kSizeFieldLength);
    const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &produced,
                              reinterpret_cast<const Bytef*>(stream.data()), stream.size());
    if (rc != Z_OK) {
        out.clear();
        return false;
    }
    // A stream that finishes early leaves produced below size.
    out.resize(produced);
    return true;
}
