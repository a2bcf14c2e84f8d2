/*
 * Builds a 64-bit mask of which characters of a text (up to 64) equal any of a few given
 * characters, with bit i standing for text[i]. A wide text of exactly 64 characters, searched for
 * at most four characters, uses an AVX2 routine when the build is for x86-64 with GCC builtins and
 * the processor reports AVX2. All other calls use a plain loop.
 */
#include "foundation/CharSetMask.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZELK_CHARSET_AVX2 1
#endif

namespace {

// Bit i is made by shifting by i, so count must stay at most 64.
template <class CharT>
std::uint64_t PlainMask(const CharT* text, std::size_t count, const CharT* chars,
                        std::size_t charCount)
{
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const CharT c = text[i];
        bool hit = false;
        for (std::size_t k = 0; k < charCount; ++k)
            hit = hit || c == chars[k];
        mask |= static_cast<std::uint64_t>(hit) << i;
    }
    return mask;
}

#ifdef ZELK_CHARSET_AVX2
static_assert(sizeof(wchar_t) == 4);

// Eight characters per compare; 64 in eight steps.
__attribute__((target("avx2"))) std::uint64_t Avx2Mask(const wchar_t* text, const wchar_t* chars,
                                                         std::size_t charCount)
{
    // Unused slots repeat chars[0], so their extra compares add no hits. With charCount 2 the
    // slots hold c0, c1, c0, c0.
    __m256i wanted[4];
    for (std::size_t k = 0; k < 4; ++k)
        wanted[k] = _mm256_set1_epi32(static_cast<int>(chars[k < charCount ? k : 0]));
    std::uint64_t mask = 0;
    for (int step = 0; step < 8; ++step) {
        // This always reads 64 characters, so the caller sends only texts whose count is exactly
        // 64.
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + 8 * step));
        __m256i hits = _mm256_cmpeq_epi32(eight, wanted[0]);
        if (charCount > 1) {
            hits = _mm256_or_si256(hits, _mm256_cmpeq_epi32(eight, wanted[1]));
            hits = _mm256_or_si256(hits, _mm256_cmpeq_epi32(eight, wanted[2]));
            hits = _mm256_or_si256(hits, _mm256_cmpeq_epi32(eight, wanted[3]));
        }
        // Each 32-bit lane that matched has its sign bit set, and that bit becomes one of eight
        // mask bits. Step 2 fills bits 16 to 23.
        const auto bits = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(hits)));
        mask |= static_cast<std::uint64_t>(bits) << (8 * step);
    }
    return mask;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

} // namespace

std::uint64_t CharSetMask(const wchar_t* text, std::size_t count, const wchar_t* chars,
                          std::size_t charCount)
{
#ifdef ZELK_CHARSET_AVX2
    if (count == 64 && charCount <= 4 && kHasAvx2)
        return Avx2Mask(text, chars, charCount);
#endif
    return PlainMask(text, count, chars, charCount);
}

std::uint64_t CharSetMask(const char* text, std::size_t count, const char* chars,
                          std::size_t charCount)
{
    return PlainMask(text, count, chars, charCount);
}
