/*
 * Converts script templates between the settings text and a list. Parsing splits the text into
 * fields and takes them three at a time. Formatting trims name and script, drops templates that
 * would not read back as exactly three fields, and joins the rest with vertical tabs. The built-in
 * defaults pass through the same formatting.
 */
#include "processing/scripting/ScriptTemplates.h"

#include "platform/Locale.h"
#include "processing/JScriptFilterSettings.h"

#include <algorithm>

namespace {

constexpr wchar_t kSeparator = L'\v';

// Each entry is a name, a store name and a script. The backslashes are doubled for C++, so the
// scripts' regular expressions receive \. and \D.
const ScriptTemplate kBuiltin[] = {
    {L"Approve all", L"Email.Result", L"zelk3.Approve();"},
    {L"The page's own domain only", L"Email.Result",
     L"// Keeps addresses of the site the page is on (or of its parent domain).\r\n"
     L"var domain = zelk3.GetEmailDomain(zelk3.DataField(0)).toLowerCase();\r\n"
     L"var host = zelk3.UrlDomain.toLowerCase().replace(/^www\\./, '');\r\n"
     L"function under(a, b) { return a == b || a.slice(-b.length - 1) == '.' + b; }\r\n"
     L"if (under(domain, host) || under(host, domain))\r\n"
     L"    zelk3.Approve();"},
    {L"Skip free-mail domains", L"Email.Result",
     L"// Leaves out addresses at free mail services.\r\n"
     L"var free = /^(gmail|googlemail|yahoo|ymail|hotmail|outlook|live|msn|aol|icloud|me|mail|"
     L"gmx|web|yandex|protonmail|zoho)\\./i;\r\n"
     L"if (!free.test(zelk3.GetEmailDomain(zelk3.DataField(0))))\r\n"
     L"    zelk3.Approve();"},
    {L"Skip noreply and role addresses", L"Email.Result",
     L"// Leaves out addresses of no person: noreply, postmaster, webmaster and the like.\r\n"
     L"var role = /^(no-?reply|do-?not-?reply|postmaster|webmaster|hostmaster|abuse|root|admin|"
     L"mailer-daemon|bounce[s]?)$/i;\r\n"
     L"if (!role.test(zelk3.GetEmailUser(zelk3.DataField(0))))\r\n"
     L"    zelk3.Approve();"},
    {L"Approve all", L"FAX.Result", L"zelk3.Approve();"},
    {L"Phones of 10 digits or more", L"FAX.Result",
     L"// Keeps numbers with at least 10 digits.\r\n"
     L"if (zelk3.DataField(0).replace(/\\D/g, '').length >= 10)\r\n"
     L"    zelk3.Approve();"},
    {L"Approve all", L"Meta.Result", L"zelk3.Approve();"},
    {L"Approve all", L"Links.Result", L"zelk3.Approve();"},
    {L"Approve all", L"Messenger.Result", L"zelk3.Approve();"},
};

} // namespace

std::vector<ScriptTemplate> ParseScriptTemplates(const std::wstring& text)
{
    std::vector<ScriptTemplate> templates;
    if (text.empty())
        return templates;
    const std::vector<std::wstring> parts = SplitFieldTexts(text);
    // Fields are taken in threes, so seven fields give two templates and the seventh is ignored.
    for (std::size_t i = 0; i + 3 <= parts.size(); i += 3)
        templates.push_back({parts[i], parts[i + 1], parts[i + 2]});
    return templates;
}

std::wstring FormatScriptTemplates(const std::vector<ScriptTemplate>& templates)
{
    std::wstring text;
    for (const ScriptTemplate& entry : templates) {
        const std::wstring name = platform::Trim(entry.name);
        const std::wstring script = platform::Trim(entry.script);
        const std::wstring joined = name + kSeparator + entry.storeName + kSeparator + script;
        // The join adds exactly two separators, so a higher count means one of the three texts
        // holds a vertical tab. storeName is not trimmed and may be empty.
        if (name.empty() || script.empty() ||
            std::count(joined.begin(), joined.end(), kSeparator) != 2)
            continue;
        // Templates and their fields share the same separator, so the output is one flat list.
        if (!text.empty())
            text.push_back(kSeparator);
        text += joined;
    }
    return text;
}

std::wstring DefaultScriptTemplates()
{
    return FormatScriptTemplates({std::begin(kBuiltin), std::end(kBuiltin)});
}
