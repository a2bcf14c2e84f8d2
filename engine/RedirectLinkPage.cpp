#include "engine/RedirectLinkPage.h"

#include <algorithm>

namespace {

constexpr std::size_t kSchemePrefixLength = 7; // "mailto:"

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string BuildRedirectLinkPage(std::string_view target)
{
    const std::string_view text = target.substr(std::min(kSchemePrefixLength, target.size()));
    return "<html><body><a href=\"" + EscapeHtml(target) + "\">" + EscapeHtml(text) +
           "</a></body></html>";
}
