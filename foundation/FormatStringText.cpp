/*
 * Walks the text once, trying at each position "%%", then a positional "%1" to "%9", then a
 * sequential placeholder, and otherwise copying one character; only sequential ones advance
 * nextSequential. With {"a","b"}, "%2 %s" gives "b a".
 */
#include "foundation/FormatStringText.h"

#include <array>
#include <vector>

namespace {

// The sequential placeholders, longest first so "%ls" is not read as "%l".
constexpr std::array<std::wstring_view, 5> kSequential = {L"%ls", L"%0d", L"%s", L"%d", L"%u"};

std::size_t SequentialLength(std::wstring_view rest)
{
    for (const std::wstring_view p : kSequential)
        if (rest.starts_with(p))
            return p.size();
    return 0;
}

} // namespace

std::wstring FormatStringText(std::wstring_view text, std::initializer_list<std::wstring_view> args)
{
    const std::vector<std::wstring_view> list(args);
    std::size_t nextSequential = 0;
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::wstring_view rest = text.substr(i);
        if (rest.starts_with(L"%%")) {
            out.push_back(L'%');
            i += 2;
        } else if (rest.size() > 1 && rest[0] == L'%' && rest[1] >= L'1' && rest[1] <= L'9' &&
                   static_cast<std::size_t>(rest[1] - L'1') < list.size()) {
            // rest[1] - '1' maps "%1" to list[0]; "%0d" fails the digit test and so reaches the
            // sequential check.
            out += list[rest[1] - L'1'];
            i += 2;
        } else if (const std::size_t n = SequentialLength(rest);
                   n && nextSequential < list.size()) {
            // Once the arguments run out, further sequential placeholders are copied as written.
            out += list[nextSequential++];
            i += n;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}
