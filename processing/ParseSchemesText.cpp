/*
 * Converts the text to UTF-8 and loads it with pugixml. On a parse error it reports the line of
 * the error offset; otherwise it checks the root element's name.
 */
#include "processing/ParseSchemesText.h"

#include "foundation/TextCodec.h"
#include "processing/SchemesFailures.h"

#include <algorithm>

bool ParseSchemesText(const std::wstring& text, const std::wstring& rootName,
                      pugi::xml_document& document, std::wstring& failure)
{
    const std::string bytes = ToUtf8(text);
    const pugi::xml_parse_result parsed = document.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    if (!parsed) {
        const auto end = bytes.begin() + std::clamp<std::ptrdiff_t>(parsed.offset, 0, bytes.size());
        const auto line = 1 + std::count(bytes.begin(), end, '\n');
        failure = SchemesFailure(kNotWellFormed, FromUtf8(parsed.description()) + L" at line " +
                                                     std::to_wstring(line));
        return false;
    }
    // The root name must match exactly, case included.
    if (FromUtf8(document.document_element().name()) != rootName) {
        failure = SchemesFailure(kWrongRoot, rootName);
        return false;
    }
    return true;
}
