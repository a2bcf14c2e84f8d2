/*
 * Builds the one-link redirect page, escaping the target and its shown text alike.
 */
#include "engine/RedirectLinkPage.h"

#include "foundation/MarkupEscape.h"

#include <algorithm>

namespace {

constexpr std::size_t kSchemePrefixLength = 7; // "mailto:"

std::string EscapeHtml(std::string_view text)
{
    return EscapeMarkup(text, kEscapeApostrophe);
}

} // namespace

std::string BuildRedirectLinkPage(std::string_view target)
{
    // Clamping keeps substr from throwing on targets shorter than seven characters; they yield an
    // empty text.
    const std::string_view text = target.substr(std::min(kSchemePrefixLength, target.size()));
    return "<html><body><a href=\"" + EscapeHtml(target) + "\">" + EscapeHtml(text) +
           "</a></body></html>";
}
