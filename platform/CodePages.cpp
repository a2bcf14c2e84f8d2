#include "platform/CodePages.h"

#include "platform/IconvConverter.h"
#include "platform/TextCodec.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32");

// Our wide text as iconv sees it: UTF-32 in the machine's byte order, no mark.
constexpr const char* kWideName =
    std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";

struct CodePageName
{
    std::uint32_t codePage;
    const char* iconvName;
};

// The code pages that go through iconv. 1252, 65001 and 1200 are done by us.
// 28602 is missing on purpose: ISO-8859-12 was never published.
constexpr CodePageName kIconvNames[] = {
    {874, "CP874"},         {932, "CP932"},         {936, "GBK"},           {949, "CP949"},
    {950, "CP950"},         {1250, "CP1250"},       {1251, "CP1251"},       {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},       {1256, "CP1256"},       {1257, "CP1257"},
    {1258, "CP1258"},       {20866, "KOI8-R"},      {21866, "KOI8-U"},      {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},
    {28600, "ISO-8859-10"}, {28601, "ISO-8859-11"}, {28603, "ISO-8859-13"}, {28604, "ISO-8859-14"},
    {28605, "ISO-8859-15"}, {50220, "ISO-2022-JP"}, {51932, "EUC-JP"},      {54936, "GB18030"},
};

// The one code page with shift states: resetting its decoder after a bad
// byte would read the following double-byte text as ASCII.
constexpr std::uint32_t kCodePageIso2022Jp = 50220;

const CodePageName* FindIconvName(std::uint32_t codePage)
{
    auto it = std::find_if(std::begin(kIconvNames), std::end(kIconvNames),
                           [&](const CodePageName& e) { return e.codePage == codePage; });
    return it == std::end(kIconvNames) ? nullptr : &*it;
}

// iconv descriptors are not thread-safe, and opening one per text is not
// free, so each thread keeps its own, closed when the thread ends.
IconvConverter* ThreadConverter(const CodePageName& entry, bool encoding)
{
    struct Cached
    {
        std::uint32_t codePage;
        bool encoding;
        std::unique_ptr<IconvConverter> converter;
    };
    thread_local std::vector<Cached> cache;
    for (Cached& c : cache) {
        if (c.codePage == entry.codePage && c.encoding == encoding)
            return c.converter.get();
    }
    auto converter = encoding ? std::make_unique<IconvConverter>(entry.iconvName, kWideName)
                              : std::make_unique<IconvConverter>(kWideName, entry.iconvName);
    if (!converter->IsOpen())
        return nullptr;
    cache.push_back({entry.codePage, encoding, std::move(converter)});
    return cache.back().converter.get();
}

std::string Utf32Bytes(std::wstring_view text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::wstring WideOfUtf32Bytes(const std::string& bytes)
{
    std::wstring out(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wchar_t));
    return out;
}

bool DecodeWithIconv(const CodePageName& entry, std::string_view bytes, std::wstring& out)
{
    IconvConverter* converter = ThreadConverter(entry, false);
    if (!converter)
        return false;
    converter->Reset();
    const std::string replacement = Utf32Bytes(L"\uFFFD");
    std::string wide;
    while (!converter->ConvertSome(bytes, wide)) {
        // Some decoders hold a character back to join a following mark;
        // let it out first so the replacement lands after it.
        if (entry.codePage != kCodePageIso2022Jp)
            converter->Finish(wide);
        wide += replacement;
        bytes.remove_prefix(1);
    }
    converter->Finish(wide);
    out = WideOfUtf32Bytes(wide);
    return true;
}

bool EncodeWithIconv(const CodePageName& entry, std::wstring_view text, std::string& out)
{
    IconvConverter* converter = ThreadConverter(entry, true);
    if (!converter)
        return false;
    converter->Reset();
    const std::string utf32 = Utf32Bytes(text);
    const std::string question = Utf32Bytes(L"?");
    std::string_view rest = utf32;
    while (!converter->ConvertSome(rest, out)) {
        // Converted rather than appended, so a shifted target shifts back first.
        std::string_view replacement = question;
        converter->ConvertSome(replacement, out);
        rest.remove_prefix(sizeof(wchar_t));
    }
    converter->Finish(out);
    return true;
}

std::wstring DecodeUtf16Le(std::string_view bytes)
{
    std::wstring out = FromUtf16LeBytes(bytes);
    if (bytes.size() % 2 != 0)
        out.push_back(L'\uFFFD'); // a cut-off last unit is a bad byte, not nothing
    return out;
}

} // namespace

bool IsKnownCodePage(std::uint32_t codePage)
{
    return codePage == kCodePageAnsi || codePage == kCodePageWindows1252 ||
           codePage == kCodePageUtf8 || codePage == kCodePageUtf16Le ||
           FindIconvName(codePage) != nullptr;
}

bool DecodeBytes(std::uint32_t codePage, std::string_view bytes, std::wstring& out)
{
    out.clear();
    switch (codePage) {
    case kCodePageAnsi:
    case kCodePageWindows1252:
        out = DecodeWindows1252(bytes);
        return true;
    case kCodePageUtf8:
        out = FromUtf8(bytes);
        return true;
    case kCodePageUtf16Le:
        out = DecodeUtf16Le(bytes);
        return true;
    }
    const CodePageName* entry = FindIconvName(codePage);
    return entry && DecodeWithIconv(*entry, bytes, out);
}

std::wstring DecodeBytes(std::uint32_t codePage, std::string_view bytes)
{
    std::wstring out;
    DecodeBytes(codePage, bytes, out);
    return out;
}

bool EncodeText(std::uint32_t codePage, std::wstring_view text, std::string& out)
{
    out.clear();
    switch (codePage) {
    case kCodePageAnsi:
    case kCodePageWindows1252:
        out = EncodeWindows1252(text);
        return true;
    case kCodePageUtf8:
        out = ToUtf8(text);
        return true;
    case kCodePageUtf16Le:
        out = ToUtf16LeBytes(text);
        return true;
    }
    const CodePageName* entry = FindIconvName(codePage);
    if (!entry || !EncodeWithIconv(*entry, text, out)) {
        out.clear();
        return false;
    }
    return true;
}

std::string EncodeText(std::uint32_t codePage, std::wstring_view text)
{
    std::string out;
    EncodeText(codePage, text, out);
    return out;
}

} // namespace platform
