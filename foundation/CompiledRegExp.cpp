#include "foundation/CompiledRegExp.h"

#include "foundation/Waits.h"
#include "platform/Locale.h"
#include "platform/UiPump.h"

#include <iterator>
#include <new>
#include <stdexcept>

namespace {

const std::locale& LocaleFor(char)
{
    return std::locale::classic();
}
const std::locale& LocaleFor(wchar_t)
{
    return platform::Utf8StdLocale();
}

// An empty view may carry no buffer; the matcher wants a real one.
template <class CharT> const CharT* Begin(std::basic_string_view<CharT> text)
{
    static constexpr CharT empty[1] = {};
    return text.data() ? text.data() : empty;
}

// A piece of split text: no entry at all when it is empty.
template <class CharT>
std::vector<std::basic_string<CharT>> Piece(const CharT* from, const CharT* to)
{
    if (from == to)
        return {};
    return {std::basic_string<CharT>(from, to)};
}

} // namespace

template <class CharT>
CompiledRegExp<CharT>::CompiledRegExp(const String& pattern, const RegExpFlags& flags)
    : m_matchFlags(boost::match_default), m_formatFlags(boost::format_perl), m_split(flags.split)
{
    m_regex.imbue(LocaleFor(CharT()));
    m_regex.assign(pattern, flags.ignoreCase ? boost::regex::perl | boost::regex::icase
                                             : boost::regex::perl);
    if (!flags.multiLine)
        m_matchFlags |= boost::match_single_line;
    if (!flags.dotAll)
        m_matchFlags |= boost::match_not_dot_newline;
    if (flags.fullFormat)
        m_formatFlags = boost::format_all;
}

template <class CharT>
std::shared_ptr<const CompiledRegExp<CharT>> CompiledRegExp<CharT>::Compile(View literal)
{
    String pattern;
    RegExpFlags flags;
    if (!ParseRegExpString(literal, pattern, flags))
        return nullptr;
    try {
        return std::shared_ptr<const CompiledRegExp>(new CompiledRegExp(pattern, flags));
    } catch (const std::runtime_error&) { // boost::regex_error: a faulty pattern
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

template <class CharT>
typename CompiledRegExp<CharT>::Outcome
CompiledRegExp<CharT>::NextMatch(Iterator from, Iterator begin, Iterator end,
                                 boost::match_flag_type extra, Match& match) const
{
    try {
        // Searching from inside the text with begin as the base, so ^ and \b
        // judge a later match by what really precedes it.
        return boost::regex_search(from, end, match, m_regex, m_matchFlags | extra, begin)
                   ? Outcome::Found
                   : Outcome::NotFound;
    } catch (const std::runtime_error&) { // too complex, or out of stack
        return Outcome::GaveUp;
    } catch (const std::bad_alloc&) {
        return Outcome::GaveUp;
    }
}

template <class CharT>
typename CompiledRegExp<CharT>::Groups CompiledRegExp<CharT>::GroupsOf(const Match& match)
{
    Groups groups;
    groups.reserve(match.size());
    for (std::size_t i = 0; i < match.size(); ++i)
        groups.push_back(match[i].str());
    return groups;
}

template <class CharT>
bool CompiledRegExp<CharT>::FindFirst(View text, std::size_t& start, std::size_t& end) const
{
    const Iterator begin = Begin(text);
    Match match;
    if (NextMatch(begin, begin, begin + text.size(), boost::match_default, match) != Outcome::Found)
        return false;
    start = static_cast<std::size_t>(match[0].first - begin);
    end = static_cast<std::size_t>(match[0].second - begin);
    return true;
}

template <class CharT> bool CompiledRegExp<CharT>::Search(View text, Groups* groups) const
{
    const Iterator begin = Begin(text);
    Match match;
    const bool found =
        NextMatch(begin, begin, begin + text.size(), boost::match_default, match) == Outcome::Found;
    if (groups) {
        groups->clear();
        if (found)
            *groups = GroupsOf(match);
    }
    return found;
}

template <class CharT>
int CompiledRegExp<CharT>::MatchAll(View text, const std::atomic<int>* stop,
                                    std::vector<Groups>& matches, bool* gaveUp) const
{
    matches.clear();
    if (gaveUp)
        *gaveUp = false;
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed) != 0; };
    const bool pump = platform::IsUiThread();
    const Iterator begin = Begin(text);
    const Iterator end = begin + text.size();
    Iterator position = begin;
    boost::match_flag_type extra = boost::match_default;
    Match match;
    int count = 0;
    Outcome outcome = Outcome::NotFound;
    try {
        do {
            if (stopped())
                break;
            outcome = NextMatch(position, begin, end, extra, match);
            if (outcome != Outcome::Found || stopped())
                break;
            if (pump)
                PumpWaitingMessages();
            matches.push_back(m_split ? Piece<CharT>(position, match[0].first) : GroupsOf(match));
            ++count;
            // After an empty match the next one may not be empty at the same
            // place, so the scan always moves on.
            extra = match.length(0) == 0 ? boost::regex_constants::match_not_initial_null
                                         : boost::match_default;
            position = match[0].second;
        } while (position != end);
        if (m_split && count > 0 && position != end && outcome != Outcome::GaveUp)
            matches.push_back(Piece<CharT>(position, end));
    } catch (const std::bad_alloc&) {
        matches.clear();
        return 0;
    }
    if (gaveUp)
        *gaveUp = outcome == Outcome::GaveUp;
    return count;
}

template <class CharT>
bool CompiledRegExp<CharT>::Replace(View format, View text, String& result) const
{
    const Iterator begin = Begin(text);
    try {
        String out;
        out.reserve(text.size());
        boost::regex_replace(std::back_inserter(out), begin, begin + text.size(), m_regex,
                             String(format), m_matchFlags | m_formatFlags);
        result = std::move(out);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template class CompiledRegExp<char>;
template class CompiledRegExp<wchar_t>;
