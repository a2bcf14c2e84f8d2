#pragma once
// A finished download turned into the text the parsers read: the pseudo-URL
// protocols may replace the bytes, the bytes are decoded in the character set
// the page or its response headers name, and the protocols may replace the
// text or drop it. Any thread.
#include <cstdint>
#include <string>
#include <string_view>

// False (text empty, codePage 0) when there is no document to parse.
// finalUrl is where the download ended after redirects it followed itself.
bool DecodeSlotDocument(std::string bytes, std::wstring_view responseHeaders,
                        std::wstring_view itemUrl, std::wstring_view finalUrl, std::wstring& text,
                        std::int32_t& codePage);
