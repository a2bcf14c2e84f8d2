/*
 * Wraps one iconv descriptor. The output grows in chunks, and conversion stops at the first
 * sequence iconv rejects, so the caller can choose a replacement and resume.
 */
#include "platform/IconvConverter.h"

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

constexpr std::size_t kChunk = 1024;

} // namespace

IconvConverter::IconvConverter(const char* toName, const char* fromName)
    : m_handle(::iconv_open(toName, fromName))
{
}

IconvConverter::~IconvConverter()
{
    if (IsOpen())
        ::iconv_close(m_handle);
}

void IconvConverter::Reset()
{
    ::iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
}

bool IconvConverter::ConvertSome(std::string_view& in, std::string& out)
{
    while (!in.empty()) {
        const std::size_t used = out.size();
        // Room for as many bytes as remain, or at least 1024; on E2BIG the loop grows the buffer
        // again and goes on from where iconv stopped.
        out.resize(used + std::max(in.size(), kChunk));
        char* source = const_cast<char*>(in.data());
        std::size_t sourceLeft = in.size();
        char* target = out.data() + used;
        std::size_t targetLeft = out.size() - used;
        const std::size_t result = ::iconv(m_handle, &source, &sourceLeft, &target, &targetLeft);
        // errno is read right away, before any other call can change it.
        const int error = errno;
        // The unused tail is trimmed first and the consumed input dropped next, so a failure
        // leaves in starting at the rejected sequence.
        out.resize(out.size() - targetLeft);
        in.remove_prefix(in.size() - sourceLeft);
        if (result != static_cast<std::size_t>(-1))
            return true;
        if (error != E2BIG)
            return false; // EILSEQ or EINVAL: a bad or cut-off sequence at in's front
    }
    return true;
}

void IconvConverter::Finish(std::string& out)
{
    for (;;) {
        const std::size_t used = out.size();
        out.resize(used + kChunk);
        char* target = out.data() + used;
        std::size_t targetLeft = kChunk;
        // Null input asks iconv to flush what it holds; only E2BIG brings another round with more
        // room.
        const std::size_t result = ::iconv(m_handle, nullptr, nullptr, &target, &targetLeft);
        const int error = errno;
        out.resize(out.size() - targetLeft);
        if (result != static_cast<std::size_t>(-1) || error != E2BIG)
            return;
    }
}

} // namespace platform
