/*
 * Collects one HTTP response's header lines as AddLine receives them. A status line resets the
 * block, and later lines are trimmed and stored with CR LF until a blank line completes it. Value
 * and OffersBasicAuth both scan the stored text line by line through Values, matching header names
 * without regard to ASCII case.
 */
#include "engine/ResponseHeaderBlock.h"

namespace {

char Lower(char c)
{
    // Only ASCII letters fold; any other byte compares as it is.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The front loses only blanks and tabs, while the back also loses the CR LF that ends each
    // delivered line.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// "HTTP/1.1 404 Not Found" -> 404; 0 when the line is no status line.
int ParseStatus(std::string_view line)
{
    if (line.size() < 5 || !EqualsNoCase(line.substr(0, 5), "HTTP/"))
        return 0;
    const std::size_t space = line.find(' ');
    // Three digits must follow the first space. For "HTTP/1.1 404 Not Found" the space sits at
    // index 8, so indexes 9 to 11 give 4, 0, 4, which makes 404.
    if (space == std::string_view::npos || space + 4 > line.size())
        return 0;
    int status = 0;
    for (std::size_t i = space + 1; i < space + 4; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return 0;
        status = status * 10 + (line[i] - '0');
    }
    return status;
}

} // namespace

void ResponseHeaderBlock::Clear()
{
    m_text.clear();
    m_status = 0;
    m_complete = false;
}

ResponseHeaderBlock::LineKind ResponseHeaderBlock::AddLine(std::string_view line)
{
    const std::string_view content = Trim(line);
    // A status line arriving mid-block or after a complete one drops the earlier lines. The final
    // answer after 100 Continue therefore starts clean and becomes the first stored line.
    if (const int status = ParseStatus(content)) {
        Clear();
        m_status = status;
    } else if (m_status == 0 || m_complete) {
        return LineKind::Other; // not inside a block
    } else if (content.empty()) {
        m_complete = true;
        return LineKind::Complete;
    }
    m_text.append(content);
    m_text += "\r\n";
    return LineKind::Other;
}

std::vector<std::string> ResponseHeaderBlock::Values(std::string_view name) const
{
    std::vector<std::string> values;
    std::string_view rest = m_text;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && EqualsNoCase(Trim(line.substr(0, colon)), name))
            values.emplace_back(Trim(line.substr(colon + 1)));
    }
    return values;
}

std::string ResponseHeaderBlock::Value(std::string_view name) const
{
    std::vector<std::string> values = Values(name);
    return values.empty() ? std::string() : std::move(values.front());
}

bool ResponseHeaderBlock::OffersBasicAuth() const
{
    for (std::string value : Values("WWW-Authenticate")) {
        for (char& c : value)
            c = Lower(c);
        // "Basic realm=..." alone or in a list of schemes.
        for (std::size_t at = value.find("basic"); at != std::string::npos;
             at = value.find("basic", at + 1)) {
            const bool startsWord = at == 0 || value[at - 1] == ' ' || value[at - 1] == ',';
            // A match counts only after the start, a space or a comma, and before a space or the
            // end. In "digest, basic realm=x" the match at index 8 has a space on both sides.
            const bool endsWord = at + 5 == value.size() || value[at + 5] == ' ';
            if (startsWord && endsWord)
                return true;
        }
    }
    return false;
}
