#pragma once
// Which of up to 64 characters of a text are one of a few given characters,
// as the bits of a mask (bit i: text[i]). A search for a character as common
// as a tag's "<" walks such masks instead of calling a library search once
// per place: a page of 8,000 characters holds some 300 of them. Pure; any
// thread.
#include <cstddef>
#include <cstdint>

// count at most 64; chars at most 4 (charCount >= 1).
std::uint64_t CharSetMask(const wchar_t* text, std::size_t count, const wchar_t* chars,
                          std::size_t charCount);
std::uint64_t CharSetMask(const char* text, std::size_t count, const char* chars,
                          std::size_t charCount);
