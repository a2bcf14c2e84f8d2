/*
 * Passes a download's bytes through the conversion hook and decodes them. The processing hook then
 * accepts or rejects the text, and each failing step returns false.
 */
#include "engine/SlotDocument.h"

#include "engine/DownloadHooks.h"
#include "foundation/PageText.h"

bool DecodeSlotDocument(std::string bytes, std::wstring_view responseHeaders,
                        std::wstring_view itemUrl, std::wstring_view finalUrl, std::wstring& text,
                        std::int32_t& codePage)
{
    text.clear();
    codePage = 0;
    if (!bytes.empty())
        ConvertDocument(bytes, itemUrl);
    // The conversion step may leave no bytes, so emptiness is tested again after it.
    if (bytes.empty())
        return false;
    std::uint32_t pageCodePage = 0;
    std::wstring decoded = DecodePageText(bytes, pageCodePage, responseHeaders);
    codePage = static_cast<std::int32_t>(pageCodePage);
    if (decoded.empty() || !ProcessDocument(decoded, itemUrl, finalUrl))
        return false;
    text = std::move(decoded);
    return true;
}
