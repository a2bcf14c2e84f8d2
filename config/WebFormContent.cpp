/*
 * Converts the WebFormContent text to and from its editing model. ParseWebFormContent splits the
 * text into lines, records every form header in a WEB_FORM_LIST and, for the chosen form only,
 * adds one WEB_FORM_FIELD per input line tagged with that line's index. BuildWebFormContent splits
 * the same way and walks the lines again: it rewrites each header so only the selected form
 * carries its method and "Active", and rewrites the selected form's input lines from the field
 * stored for their index. Line indexes match only when Build is given the text the grid was parsed
 * from.
 */
#include "config/WebFormContent.h"

#include "foundation/TextFields.h"
#include "platform/Locale.h"

#include <algorithm>

// With requested -1 the first form is chosen, since neither header carries "Active".
const wchar_t kWebFormSample[] =
    L"FORM:http://example.com/submit.php\tPOST\n"
    L"INPUT\tlogin\n"
    L"INPUT\tpassword\n"
    L"CHECKBOX\tstate\tEnabled\fYes\tDisabled\tEnabled\fYes\n"
    L"HIDDEN\tstate2\tDisabled\n"
    L"LIST\tlst\tItem2\f2\tItem1\f1\tItem2\f2\tItem3\f3\n"
    L"END FORM\n"
    L"FORM:http://example.com/submit2.php\tGET\n"
    L"INPUT\tlogin2\n"
    L"INPUT\tpassword2\n"
    L"CHECKBOX\tstate\tEnabled\fYes\tDisabled\tEnabled\fYes\n"
    L"HIDDEN\tstate2\tDisabled\n"
    L"LIST\tlst\tItem2\f2\tItem1\f1\tItem2\f2\tItem3\f3\n"
    L"END FORM\n";

namespace {

constexpr std::wstring_view kFormStart = L"FORM:";
// Compared against the whole line, so an "END FORM" with trailing blanks counts as an input line.
constexpr wchar_t kFormEnd[] = L"END FORM";
constexpr wchar_t kActive[] = L"Active";

// Every field by position, empty ones too; an empty line holds one empty
// field, so the first always stands.
std::vector<std::wstring> Fields(std::wstring_view line)
{
    std::vector<std::wstring> fields = SplitFields(line, L'\t');
    if (fields.empty())
        fields.emplace_back();
    return fields;
}

// The fields of a form line after "FORM:".
std::vector<std::wstring> FormFields(std::wstring_view line)
{
    // Only lines accepted by IsFormStart come here; substr past the end of a shorter line would
    // throw.
    return Fields(line.substr(kFormStart.size()));
}

std::wstring Shown(const std::wstring& field)
{
    // When there is no form feed, npos makes substr keep the whole field: "Enabled\fYes" gives
    // "Enabled" and "Disabled" stays "Disabled".
    return field.substr(0, field.find(L'\f'));
}

bool IsFormStart(const std::wstring& line)
{
    return line.starts_with(kFormStart);
}

bool IsPassword(const std::wstring& kind, const std::wstring& name)
{
    // Any name containing "pass" in any case masks the field whatever its kind, such as
    // "password2" or "Passcode".
    return kind == L"PASSWORD" || platform::ToLower(name).find(L"pass") != std::wstring::npos;
}

std::wstring Join(const std::vector<std::wstring>& fields, std::size_t from)
{
    std::wstring text;
    for (std::size_t i = from; i < fields.size(); ++i)
        text += (i > from ? L"\t" : L"") + fields[i];
    return text;
}

// A form line without "Active" and, for the chosen form, with method and
// "Active" in place of the method it had.
std::wstring RewriteFormLine(const std::wstring& line, bool chosen, int method)
{
    std::vector<std::wstring> fields = FormFields(line);
    std::vector<std::wstring> kept{fields[0]};
    // The address in field 0 is always kept; "Active" is dropped from every form, and the old
    // method only from the chosen one. For example, "FORM:a\tPOST\tActive" becomes "FORM:a\tPOST"
    // when not chosen and "FORM:a\tGET\tActive" when chosen with WEB_FORM_GET.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const bool methodField = fields[i] == L"POST" || fields[i] == L"GET";
        if (fields[i] != kActive && !(chosen && methodField))
            kept.push_back(fields[i]);
    }
    if (chosen) {
        // Any method other than WEB_FORM_POST is written as GET.
        kept.push_back(method == WEB_FORM_POST ? L"POST" : L"GET");
        kept.push_back(kActive);
    }
    return std::wstring(kFormStart) + Join(kept, 0);
}

} // namespace

std::vector<std::wstring> WEB_FORM_GRID::Categories() const
{
    std::vector<std::wstring> kinds;
    // A linear lookup keeps each kind once, in first-seen order: INPUT, INPUT, CHECKBOX, INPUT
    // gives INPUT, CHECKBOX.
    for (const WEB_FORM_FIELD& field : fields)
        if (std::find(kinds.begin(), kinds.end(), field.kind) == kinds.end())
            kinds.push_back(field.kind);
    return kinds;
}

WEB_FORM_FIELD* WEB_FORM_GRID::AtLine(int line)
{
    const auto at = std::find_if(fields.begin(), fields.end(),
                                 [line](const WEB_FORM_FIELD& field) { return field.line == line; });
    // Null for lines with no field: form headers, END FORM, and lines outside the chosen form.
    return at == fields.end() ? nullptr : &*at;
}

const WEB_FORM_FIELD* WEB_FORM_GRID::AtLine(int line) const
{
    return const_cast<WEB_FORM_GRID*>(this)->AtLine(line);
}

std::vector<std::wstring> WebFormLines(const std::wstring& text)
{
    std::wstring plain = text;
    // Erasing every "\r" turns "\r\n" into "\n"; a lone "\r" inside a line disappears too.
    std::erase(plain, L'\r');
    std::vector<std::wstring> lines;
    std::size_t from = 0;
    // from may equal size, so text after the last "\n" is taken; empty pieces are skipped, so
    // "a\n\nb" yields two lines and indexes count non-empty lines only.
    for (std::size_t end; from <= plain.size(); from = end + 1) {
        end = std::min(plain.find(L'\n', from), plain.size());
        if (end > from)
            lines.push_back(plain.substr(from, end - from));
    }
    return lines;
}

void ParseWebFormContent(WEB_FORM_GRID& grid, WEB_FORM_LIST& forms, const std::wstring& text,
                         int requested)
{
    grid.fields.clear();
    // Resetting forms sets selection to -1, so the first header found is always chosen.
    forms = {};
    const std::vector<std::wstring> lines = WebFormLines(text);
    bool inForm = false;
    bool taking = false;
    // A new choice drops the fields gathered for an earlier one, since only one form's fields are
    // kept.
    const auto choose = [&](int index) {
        grid.fields.clear();
        taking = true;
        forms.selection = index;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        // END FORM only counts inside a form; outside one it is an ignored line.
        if (inForm && line == kFormEnd) {
            inForm = taking = false;
        } else if (IsFormStart(line)) {
            inForm = true;
            // A header inside a form ends that form here, because taking is reset before the new
            // form is judged.
            taking = false;
            const std::vector<std::wstring> fields = FormFields(line);
            // The method is 1 only when the field after the address is exactly "POST"; a missing
            // or other value counts as GET.
            forms.forms.push_back({fields[0], fields.size() > 1 && fields[1] == L"POST" ? 1 : 0});
            const int index = static_cast<int>(forms.forms.size()) - 1;
            // Headers A, B marked Active, and C with requested 2: A is chosen first, B replaces
            // it, then C replaces B, so selection ends at 2 with C's fields.
            if (forms.selection < 0 || (fields.size() > 2 && fields[2] == kActive) || requested == index)
                choose(index);
        } else if (inForm && taking) {
            // The index i among the split lines ties the field to its line for
            // BuildWebFormContent.
            AddWebFormInput(grid, line, static_cast<int>(i));
        }
    }
}

void AddWebFormInput(WEB_FORM_GRID& grid, const std::wstring& inputLine, int line)
{
    const std::vector<std::wstring> fields = Fields(inputLine);
    WEB_FORM_FIELD field;
    // A missing name or value becomes empty; the value and each option keep only their shown part.
    field.kind = fields[0];
    field.name = fields.size() > 1 ? fields[1] : std::wstring();
    field.value = fields.size() > 2 ? Shown(fields[2]) : std::wstring();
    // Options start at field 3: the sample's LIST line has value "Item2" and choices Item1, Item2,
    // Item3.
    for (std::size_t i = 3; i < fields.size(); ++i)
        field.choices.push_back(Shown(fields[i]));
    field.readOnly = field.kind == L"HIDDEN";
    field.masked = IsPassword(field.kind, field.name);
    field.line = line;
    grid.fields.push_back(std::move(field));
}

void BuildWebFormContent(const WEB_FORM_GRID& grid, const WEB_FORM_LIST& forms, int method,
                         std::wstring& text)
{
    std::wstring out;
    bool inForm = false;
    bool chosen = false;
    // Headers are counted in order, matching the form indexes parsing assigned.
    int counter = 0;
    const std::vector<std::wstring> lines = WebFormLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::wstring line = lines[i];
        if (inForm && line == kFormEnd) {
            inForm = chosen = false;
        } else if (IsFormStart(line)) {
            inForm = true;
            // Post-increment compares this header's position before moving on; with selection -1
            // no form is chosen and every header just loses "Active".
            chosen = forms.selection == counter++;
            line = RewriteFormLine(line, chosen, method);
        } else if (inForm && chosen) {
            // Lines outside the chosen form, including ones outside any form, pass through
            // unchanged.
            WriteWebFormInputs(grid, line, static_cast<int>(i));
        }
        // Lines are rejoined with a single "\n" and no trailing one; an input line cleared by
        // WriteWebFormInputs leaves an empty line, which the next split skips.
        if (!out.empty())
            out += L'\n';
        out += line;
    }
    // text is replaced only at the end, because its lines were read from it.
    text = out;
}

void WriteWebFormInputs(const WEB_FORM_GRID& grid, std::wstring& inputLine, int line)
{
    const WEB_FORM_FIELD* field = grid.AtLine(line);
    if (!field) {
        inputLine.clear();
        return;
    }
    const std::vector<std::wstring> fields = Fields(inputLine);
    // A masked value is written empty, so a password never reaches the text.
    std::wstring value = field->masked ? std::wstring() : field->value;
    // Separators are stripped so a typed value cannot split the line or its fields.
    std::erase_if(value, [](wchar_t c) { return c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f'; });
    for (std::size_t i = 3; i < fields.size(); ++i) {
        const std::size_t feed = fields[i].find(L'\f');
        // The first option whose shown part equals the value exactly lends its submitted part;
        // options without a form feed never match.
        if (feed != std::wstring::npos && fields[i].compare(0, feed, value) == 0 &&
            feed == value.size()) {
            value += fields[i].substr(feed);
            break;
        }
    }
    // Kind and name come from the old line, field 2 is replaced, and options are copied back
    // unchanged. With value "Disabled", "CHECKBOX\tstate\tEnabled\fYes\tDisabled\tEnabled\fYes"
    // becomes "CHECKBOX\tstate\tDisabled\tDisabled\tEnabled\fYes".
    inputLine = fields[0] + L'\t' + (fields.size() > 1 ? fields[1] : L"") + L'\t' + value;
    if (fields.size() > 3)
        inputLine += L'\t' + Join(fields, 3);
}
