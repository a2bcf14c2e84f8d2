/*
 * Fills a report form page by replacing four marks, in one left-to-right pass, with the escaped
 * application settings, project settings, error text and affected links. Each settings document is
 * first saved to text and passed through SettingsTextWithoutSecrets. When saving either document
 * fails, the result is empty.
 */
#include "app/browser/FillReportForm.h"

#include "app/CopySettingsWithoutSecrets.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MarkupEscape.h"
#include "foundation/TextCodec.h"

#include <optional>

namespace {

std::optional<std::string> SettingsText(const CZelkSettings& settings)
{
    std::string document;
    if (!settings.SaveToString(document))
        return std::nullopt;
    return SettingsTextWithoutSecrets(document);
}

std::string Escaped(const std::string& utf8)
{
    return EscapeMarkup(utf8, kEscapeApostrophe);
}

} // namespace

std::wstring FillReportForm(const std::string& formPage, const std::wstring& errorDescription,
                            const std::wstring& affectedLinks)
{
    const auto app = SettingsText(theAppSettings);
    const auto project = SettingsText(theProjectSettings);
    if (!app || !project)
        return {};
    const std::string& page = formPage;
    const std::string error = Escaped(ToUtf8(errorDescription));
    const std::string links = Escaped(ToUtf8(affectedLinks));
    std::string filled;
    filled.reserve(page.size() + app->size() + project->size());
    // One pass over the page: a value that holds a mark is never filled in turn.
    static const std::string kMarks[] = {"#ZELK_SETTINGS#", "#PROJECT_SETTINGS#", "#ERROR#",
                                         "#AFFECTED_LINKS#"};
    const std::string values[] = {Escaped(*app), Escaped(*project), error, links};
    std::size_t from = 0;
    // Each round picks the earliest mark at or after from. An absent mark gives npos, which never
    // beats best, so which stays -1 once none is left. Example: "a#ERROR#b" copies "a", then the
    // escaped error, then the tail "b".
    for (;;) {
        std::size_t best = std::string::npos;
        int which = -1;
        for (int i = 0; i < 4; ++i) {
            const std::size_t at = page.find(kMarks[i], from);
            if (at < best) {
                best = at;
                which = i;
            }
        }
        if (which < 0)
            break;
        filled.append(page, from, best - from);
        filled += values[which];
        from = best + kMarks[which].size();
    }
    filled.append(page, from, std::string::npos);
    return FromUtf8(filled);
}
