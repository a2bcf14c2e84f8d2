#include "foundation/CompiledRegExp.h"

#include "foundation/CharSetMask.h"
#include "foundation/RegExpDialect.h"
#include "foundation/RegExpFollow.h"
#include "foundation/RegExpFormat.h"
#include "foundation/Waits.h"
#include "platform/Locale.h"
#include "platform/UiPump.h"

#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <type_traits>
#include <new>

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The library's functions for each code-unit width.
template <class CharT> struct Pcre;

#define ZELK_PCRE_API(CHAR, W)                                                                     \
    template <> struct Pcre<CHAR>                                                                  \
    {                                                                                              \
        using Code = pcre2_code_##W;                                                               \
        using MatchData = pcre2_match_data_##W;                                                    \
        using Context = pcre2_match_context_##W;                                                   \
        using CompileContext = pcre2_compile_context_##W;                                          \
        using JitStack = pcre2_jit_stack_##W;                                                      \
        using Sptr = PCRE2_SPTR##W;                                                                \
        static constexpr auto compile = pcre2_compile_##W;                                         \
        static constexpr auto codeFree = pcre2_code_free_##W;                                      \
        static constexpr auto jitCompile = pcre2_jit_compile_##W;                                  \
        static constexpr auto patternInfo = pcre2_pattern_info_##W;                                \
        static constexpr auto match = pcre2_match_##W;                                             \
        static constexpr auto matchDataCreate = pcre2_match_data_create_from_pattern_##W;          \
        static constexpr auto matchDataFree = pcre2_match_data_free_##W;                           \
        static constexpr auto ovector = pcre2_get_ovector_pointer_##W;                             \
        static constexpr auto contextCreate = pcre2_match_context_create_##W;                      \
        static constexpr auto contextFree = pcre2_match_context_free_##W;                          \
        static constexpr auto setMatchLimit = pcre2_set_match_limit_##W;                           \
        static constexpr auto setDepthLimit = pcre2_set_depth_limit_##W;                           \
        static constexpr auto setHeapLimit = pcre2_set_heap_limit_##W;                             \
        static constexpr auto setOffsetLimit = pcre2_set_offset_limit_##W;                         \
        static constexpr auto jitStackCreate = pcre2_jit_stack_create_##W;                         \
        static constexpr auto jitStackFree = pcre2_jit_stack_free_##W;                             \
        static constexpr auto jitStackAssign = pcre2_jit_stack_assign_##W;                         \
        static constexpr auto compileContextCreate = pcre2_compile_context_create_##W;             \
        static constexpr auto compileContextFree = pcre2_compile_context_free_##W;                 \
        static constexpr auto setNewline = pcre2_set_newline_##W;                                  \
        static constexpr auto numberFromName = pcre2_substring_number_from_name_##W;               \
    };

ZELK_PCRE_API(char, 8)
ZELK_PCRE_API(wchar_t, 32)
#undef ZELK_PCRE_API

// The give-up bounds. The matcher's steps grow with the square of the text
// as a backtracking matcher's do, between these bounds; its memory for
// backtracking is capped.
constexpr std::uint64_t kMinMatchSteps = 100'000;
constexpr std::uint64_t kMaxMatchSteps = 100'000'000;
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 4 * 1024 * 1024;

// A search looks for at most this many different required characters.
constexpr std::size_t kMaxRequired = 4;

// How common a character is in pages, for choosing the one a search looks
// for first: lower is rarer; negative refuses it. Only ASCII characters
// without case, so no case folding or locale can make another character
// match in its place.
constexpr int kRarestCommon = 2; // ranks above are too common to look for first, mostly
int PageRank(char32_t c)
{
    if (c >= 0x80 || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c < 0x20)
        return -1;
    if ((c >= U'0' && c <= U'9') || c == U' ')
        return 4;
    if (std::u32string_view(U"<>\"'=/.").find(c) != std::u32string_view::npos)
        return 3;
    if (std::u32string_view(U"-_,;:&#()!").find(c) != std::u32string_view::npos)
        return 2;
    return 1;
}

// Each thread's match context and JIT stack, made on first use.
template <class CharT> class ThreadMatching
{
public:
    using Api = Pcre<CharT>;
    ThreadMatching()
    {
        m_context = Api::contextCreate(nullptr);
        m_stack = Api::jitStackCreate(kJitStackStart, kJitStackMax, nullptr);
        if (m_context) {
            Api::setHeapLimit(m_context, kHeapLimitKiB);
            if (m_stack)
                Api::jitStackAssign(m_context, nullptr, m_stack);
        }
    }
    ~ThreadMatching()
    {
        if (m_context)
            Api::contextFree(m_context);
        if (m_stack)
            Api::jitStackFree(m_stack);
    }
    ThreadMatching(const ThreadMatching&) = delete;
    ThreadMatching& operator=(const ThreadMatching&) = delete;

    static typename Api::Context* Context()
    {
        thread_local ThreadMatching matching;
        return matching.m_context;
    }

private:
    typename Api::Context* m_context = nullptr;
    typename Api::JitStack* m_stack = nullptr;
};

std::wstring Widened(std::string_view bytes)
{
    std::wstring wide;
    wide.reserve(bytes.size());
    for (char c : bytes)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}
std::wstring Widened(std::wstring_view text)
{
    return std::wstring(text);
}

void Narrowed(const std::wstring& wide, std::string& out)
{
    out.clear();
    for (wchar_t c : wide)
        out += static_cast<char>(static_cast<unsigned char>(c));
}
void Narrowed(const std::wstring& wide, std::wstring& out)
{
    out = wide;
}

bool IsValidText(std::string_view)
{
    return true;
}
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Eight characters at once where the processor can: a scheme runs this
// over every page.
__attribute__((target_clones("avx2", "default")))
#endif
bool IsValidText(std::wstring_view text)
{
    // Without early exit and with an integer reduction, so the compiler
    // checks many characters at once: every search runs this over its text.
    std::uint32_t bad = 0;
    for (const wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        bad |= static_cast<std::uint32_t>(code - 0xd800 < 0x800) |
               static_cast<std::uint32_t>(code > 0x10ffff);
    }
    return bad == 0;
}
// Text the matcher refuses as UTF (lone surrogates, out of range) with those
// characters as U+FFFD; offsets stay those of the original.
std::wstring Cleaned(std::wstring_view text)
{
    std::wstring cleaned(text);
    for (wchar_t& c : cleaned) {
        const auto code = static_cast<std::uint32_t>(c);
        if ((code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
            c = 0xfffd;
    }
    return cleaned;
}
std::string Cleaned(std::string_view text)
{
    return std::string(text);
}

} // namespace

template <class CharT> struct CompiledRegExp<CharT>::Matcher
{
    using Api = Pcre<CharT>;

    ~Matcher()
    {
        if (code)
            Api::codeFree(code);
    }

    typename Api::Code* code = nullptr;
    std::size_t groups = 1; // pairs of offsets, the whole match included
    bool split = false;
    bool fullFormat = false;
    // Set when every match holds one of `required` at most reach - 1
    // characters after its start, looking back at most `lookBehind` before it.
    bool hasRequired = false;
    std::array<CharT, kMaxRequired> required{};
    std::size_t requiredCount = 0;
    std::size_t reach = 0;
    std::size_t lookBehind = 0;
    // What must follow a required character; null when it tells nothing.
    std::unique_ptr<const RegExpFollow> follow;
    // Some required character is common in pages: the search walks masks
    // of the text rather than looking for each place by itself.
    bool denseRequired = false;
};

// One search: a text, the match data and the thread's context.
template <class CharT> struct CompiledRegExp<CharT>::Scan
{
    using Api = Pcre<CharT>;
    enum class Outcome
    {
        Found,
        NotFound,
        GaveUp
    };

    Scan(const Matcher& matcher, View scanned, bool knownValid = false)
        : m(matcher), text(scanned)
    {
        static constexpr CharT empty[1] = {};
        subject = text.data() ? text.data() : empty;
        if (!knownValid && !IsValidText(text)) {
            cleaned = Cleaned(text);
            subject = cleaned.data();
        }
        data = Api::matchDataCreate(m.code, nullptr);
        context = ThreadMatching<CharT>::Context();
        const std::uint64_t size = text.size();
        steps = static_cast<std::uint32_t>(std::clamp(size * size, kMinMatchSteps, kMaxMatchSteps));
    }
    ~Scan()
    {
        if (data)
            Api::matchDataFree(data);
    }
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    // The thread's context may have served another search in between (a
    // handler run by the message pump), so each run sets its limits.
    Outcome Run(std::size_t from, std::uint32_t options, PCRE2_SIZE offsetLimit = PCRE2_UNSET)
    {
        Api::setMatchLimit(context, steps);
        Api::setOffsetLimit(context, offsetLimit);
        const int rc = Api::match(m.code, reinterpret_cast<typename Api::Sptr>(subject),
                                  text.size(), from, options | PCRE2_NO_UTF_CHECK, data, context);
        if (rc >= 0) {
            set = rc == 0 ? m.groups : static_cast<std::size_t>(rc);
            return Outcome::Found;
        }
        return rc == PCRE2_ERROR_NOMATCH ? Outcome::NotFound : Outcome::GaveUp;
    }

    // The next match at or after from; an empty match at from itself is
    // refused when notEmptyAtStart.
    Outcome Next(std::size_t from, bool notEmptyAtStart)
    {
        if (!data || !context)
            return Outcome::GaveUp;
        const std::uint32_t options = notEmptyAtStart ? PCRE2_NOTEMPTY_ATSTART : 0;
        if (!m.hasRequired || from > text.size())
            return Run(from, options);
        // Only starts within reach of the next required character can
        // match: from reach-1 before it to the longest look-behind after it.
        std::size_t covered = from; // starts below this are done
        std::size_t look = from;    // where the next required character is looked for
        for (;;) {
            const std::size_t required = NextRequired(look);
            if (required == npos)
                return Outcome::NotFound;
            if (m.follow && !m.follow->MayMatchAt(subject, text.size(), required)) {
                look = required + 1; // no match holds it there
                continue;
            }
            const std::size_t start =
                std::max(covered, required + 1 > m.reach ? required + 1 - m.reach : 0);
            const std::size_t limit = required + m.lookBehind;
            if (start <= limit) {
                const Outcome outcome = Run(start, start == from ? options : 0, limit);
                if (outcome != Outcome::NotFound)
                    return outcome;
            }
            covered = std::max(covered, limit + 1);
            look = required + 1;
            if (covered > text.size())
                return Outcome::NotFound;
        }
    }

    // The first place at or after look holding a required character. Each
    // character's next place is kept, so the text is read once per search.
    // Read in what the matcher reads: a lone surrogate is U+FFFD there.
    std::size_t NextRequired(std::size_t look)
    {
        if (m.denseRequired)
            return NextInMasks(look);
        std::size_t first = npos;
        for (std::size_t i = 0; i < m.requiredCount; ++i) {
            std::size_t& at = requiredAt[i];
            if (at == npos || at < look) {
                at = View(subject, text.size()).find(m.required[i], look);
                if (at == npos)
                    at = text.size(); // none left: never looked for again
            }
            if (at < text.size())
                first = std::min(first, at);
        }
        return first;
    }

    // NextRequired through masks of 64 characters, each made once.
    std::size_t NextInMasks(std::size_t look)
    {
        while (look < text.size()) {
            if (maskStart == npos || look < maskStart || look - maskStart >= 64) {
                maskStart = look;
                mask = CharSetMask(subject + look, std::min<std::size_t>(64, text.size() - look),
                                   m.required.data(), m.requiredCount);
            }
            const std::uint64_t ahead = mask >> (look - maskStart);
            if (ahead != 0)
                return look + static_cast<std::size_t>(__builtin_ctzll(ahead));
            look = maskStart + 64;
        }
        return npos;
    }

    std::size_t Start(std::size_t group) const { return Offset(group, 0); }
    std::size_t End(std::size_t group) const { return Offset(group, 1); }
    std::size_t Offset(std::size_t group, int side) const
    {
        if (group >= set)
            return npos;
        const PCRE2_SIZE value = Api::ovector(data)[2 * group + side];
        return value == PCRE2_UNSET ? npos : static_cast<std::size_t>(value);
    }

    Groups GroupsOf() const
    {
        Groups groups;
        groups.reserve(m.groups);
        for (std::size_t g = 0; g < m.groups; ++g)
            groups.emplace_back(GroupView(g));
        return groups;
    }
    void AddGroupsTo(MatchViews<CharT>& matches) const
    {
        for (std::size_t g = 0; g < m.groups; ++g)
            matches.AddGroup(GroupView(g));
    }
    View GroupView(std::size_t group) const
    {
        const std::size_t start = Start(group);
        return start == npos ? View() : text.substr(start, End(group) - start);
    }

    const Matcher& m;
    View text;
    const CharT* subject = nullptr;
    std::basic_string<CharT> cleaned;
    typename Api::MatchData* data = nullptr;
    typename Api::Context* context = nullptr;
    std::uint32_t steps = 0;     // the give-up bound for this text
    std::size_t set = 0;         // groups the last match set
    // Where each required character was last found; the text's size once
    // none is left.
    std::array<std::size_t, kMaxRequired> requiredAt = MakeUnset();
    // The mask of the required characters from maskStart on (NextInMasks).
    std::size_t maskStart = npos;
    std::uint64_t mask = 0;

    static std::array<std::size_t, kMaxRequired> MakeUnset()
    {
        std::array<std::size_t, kMaxRequired> unset;
        unset.fill(npos);
        return unset;
    }
};

template <class CharT>
CompiledRegExp<CharT>::CompiledRegExp(std::unique_ptr<Matcher> matcher)
    : m_matcher(std::move(matcher))
{
}

template <class CharT> CompiledRegExp<CharT>::~CompiledRegExp() = default;

namespace {

template <class CharT>
typename Pcre<CharT>::Code* CompileCode(const std::basic_string<CharT>& pattern,
                                        std::uint32_t options)
{
    using Api = Pcre<CharT>;
    typename Api::CompileContext* context = Api::compileContextCreate(nullptr);
    if (!context)
        return nullptr;
    Api::setNewline(context, PCRE2_NEWLINE_ANY);
    int error = 0;
    PCRE2_SIZE offset = 0;
    typename Api::Code* code =
        Api::compile(reinterpret_cast<typename Api::Sptr>(pattern.data()), pattern.size(),
                     options, &error, &offset, context);
    Api::compileContextFree(context);
    if (code)
        Api::jitCompile(code, PCRE2_JIT_COMPLETE); // without JIT the interpreter matches
    return code;
}

// Rare characters (at most kMaxRequired) of which every match holds one,
// one character or small class standing alone in each top-level branch of
// the pattern; the longest text before it, or npos when there are none such.
// common: the highest rank allowed.
template <class CharT>
std::size_t RareRequired(std::wstring_view translated, int common, std::vector<CharT>& required,
                         std::vector<RequiredCharacter>& branches)
{
    required.clear();
    if (!RequiredCharacters(translated, &PageRank, branches))
        return npos;
    std::size_t before = 0;
    for (const RequiredCharacter& branch : branches) {
        before = std::max(before, branch.before);
        for (const char32_t member : branch.chars) {
            if (PageRank(member) > common)
                return npos;
            const auto c = static_cast<CharT>(member);
            if (std::find(required.begin(), required.end(), c) == required.end())
                required.push_back(c);
        }
    }
    return required.size() <= kMaxRequired ? before : npos;
}

template <class CharT> std::uint32_t InfoNumber(typename Pcre<CharT>::Code* code, std::uint32_t what)
{
    std::uint32_t value = 0;
    Pcre<CharT>::patternInfo(code, what, &value);
    return value;
}

} // namespace

template <class CharT>
std::shared_ptr<const CompiledRegExp<CharT>> CompiledRegExp<CharT>::Compile(View literal)
{
    using Api = Pcre<CharT>;
    String pattern;
    RegExpFlags flags;
    if (!ParseRegExpString(literal, pattern, flags))
        return nullptr;
    try {
        std::wstring translated;
        std::wstring construct;
        if (TranslateRegExp(Widened(View(pattern)), flags, sizeof(CharT) > 1, translated,
                            construct) != DialectOutcome::Translated)
            return nullptr;
        String native;
        Narrowed(translated, native);
        std::uint32_t options = PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_CIRCUMFLEX;
        if (sizeof(CharT) > 1)
            options |= PCRE2_UTF;
        // Case is folded by the rewriting, as the locale folds it.
        if (flags.multiLine)
            options |= PCRE2_MULTILINE;
        // A pattern like (a+)+b gives up on a long run without a match,
        // whether or not the text happens to hold the "b" its search looks
        // for first: its outcome does not hang on that shortcut.
        if (HasNestedUnboundedRepeat(translated))
            options |= PCRE2_NO_START_OPTIMIZE;
        if (flags.dotAll)
            options |= PCRE2_DOTALL;

        auto matcher = std::make_unique<Matcher>();
        matcher->code = CompileCode(native, options);
        if (!matcher->code)
            return nullptr;
        matcher->groups = InfoNumber<CharT>(matcher->code, PCRE2_INFO_CAPTURECOUNT) + 1;
        matcher->split = flags.split;
        matcher->fullFormat = flags.fullFormat;

        // Characters of which every match holds one, standing at most a
        // known distance after the match's start: a rare one of its own in
        // each top-level branch, else the one the library found.
        // A character as common as a tag's brackets is better left to the
        // library's own search when it knows each match's first character,
        // unless that is a letter: its search stops at every one of them
        // in either case.
        const bool libraryFirst =
            InfoNumber<CharT>(matcher->code, PCRE2_INFO_FIRSTCODETYPE) == 1 &&
            PageRank(InfoNumber<CharT>(matcher->code, PCRE2_INFO_FIRSTCODEUNIT)) >= 0;
        std::vector<CharT> required;
        std::vector<RequiredCharacter> branches;
        std::size_t before = RareRequired(
            translated, libraryFirst ? kRarestCommon : kRarestCommon + 1, required, branches);
        for (const auto& [type, unit] : {std::pair{PCRE2_INFO_LASTCODETYPE, PCRE2_INFO_LASTCODEUNIT},
                                        std::pair{PCRE2_INFO_FIRSTCODETYPE, PCRE2_INFO_FIRSTCODEUNIT}}) {
            if (before != npos || InfoNumber<CharT>(matcher->code, type) != 1)
                continue;
            const auto c = static_cast<CharT>(InfoNumber<CharT>(matcher->code, unit));
            before = MaxLengthBefore(
                translated, static_cast<char32_t>(static_cast<std::make_unsigned_t<CharT>>(c)),
                branches);
            required.assign(1, c);
        }
        if (before != npos && pattern.find(String{CharT('\\'), CharT('G')}) == String::npos) {
            Api::codeFree(matcher->code);
            matcher->code = CompileCode(native, options | PCRE2_USE_OFFSET_LIMIT);
            if (!matcher->code)
                return nullptr;
            matcher->hasRequired = true;
            std::copy(required.begin(), required.end(), matcher->required.begin());
            matcher->requiredCount = required.size();
            matcher->reach = before + 1;
            matcher->lookBehind = InfoNumber<CharT>(matcher->code, PCRE2_INFO_MAXLOOKBEHIND);
            matcher->denseRequired = std::any_of(required.begin(), required.end(), [](CharT c) {
                return PageRank(static_cast<std::make_unsigned_t<CharT>>(c)) > kRarestCommon;
            });
            // Where giving up must not hang on the text (see above), every
            // place of a required character is left to the matcher.
            if ((options & PCRE2_NO_START_OPTIMIZE) == 0)
                matcher->follow = RegExpFollow::Build(translated, branches);
        }
        return std::shared_ptr<const CompiledRegExp>(new CompiledRegExp(std::move(matcher)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

template <class CharT> std::wstring CompiledRegExp<CharT>::UnsupportedConstruct(View literal)
{
    String pattern;
    RegExpFlags flags;
    if (!ParseRegExpString(literal, pattern, flags))
        return {};
    std::wstring construct;
    if (CheckRegExp(Widened(View(pattern)), flags, sizeof(CharT) > 1, construct) !=
        DialectOutcome::Unsupported)
        return {};
    return construct;
}

template <class CharT>
bool CompiledRegExp<CharT>::FindFirst(View text, std::size_t& start, std::size_t& end) const
{
    try {
        Scan search(*m_matcher, text);
        if (search.Next(0, false) != Scan::Outcome::Found)
            return false;
        start = search.Start(0);
        end = search.End(0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template <class CharT> bool CompiledRegExp<CharT>::Search(View text, Groups* groups) const
{
    try {
        if (groups)
            groups->clear();
        Scan search(*m_matcher, text);
        if (search.Next(0, false) != Scan::Outcome::Found)
            return false;
        if (groups)
            *groups = search.GroupsOf();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template <class CharT> bool CompiledRegExp<CharT>::IsMatchable(View text)
{
    return IsValidText(text);
}

template <class CharT>
int CompiledRegExp<CharT>::MatchAll(View text, const std::atomic<int>* stop,
                                    MatchViews<CharT>& matches, bool* gaveUp,
                                    bool knownValid) const
{
    matches.Clear();
    if (gaveUp)
        *gaveUp = false;
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed) != 0; };
    const bool pump = platform::IsUiThread();
    const bool split = m_matcher->split;
    int count = 0;
    auto outcome = Scan::Outcome::NotFound;
    std::size_t position = 0;
    try {
        Scan search(*m_matcher, text, knownValid);
        bool notEmpty = false;
        do {
            if (stopped())
                break;
            outcome = search.Next(position, notEmpty);
            if (outcome != Scan::Outcome::Found || stopped())
                break;
            if (pump)
                PumpWaitingMessages();
            const std::size_t start = search.Start(0);
            const std::size_t end = search.End(0);
            if (split) {
                if (start != position)
                    matches.AddGroup(text.substr(position, start - position));
            } else {
                search.AddGroupsTo(matches);
            }
            matches.EndMatch();
            ++count;
            // After an empty match the next one may not be empty at the same
            // place, so the scan always moves on.
            notEmpty = start == end;
            position = end;
        } while (position != text.size());
        if (split && count > 0 && position != text.size() && outcome != Scan::Outcome::GaveUp) {
            matches.AddGroup(text.substr(position));
            matches.EndMatch();
        }
    } catch (const std::bad_alloc&) {
        matches.Clear();
        return 0;
    }
    if (gaveUp)
        *gaveUp = outcome == Scan::Outcome::GaveUp;
    return count;
}

template <class CharT>
int CompiledRegExp<CharT>::MatchAll(View text, const std::atomic<int>* stop,
                                    std::vector<Groups>& matches, bool* gaveUp) const
{
    matches.clear();
    try {
        MatchViews<CharT> views;
        const int count = MatchAll(text, stop, views, gaveUp);
        matches.reserve(views.Count());
        for (std::size_t i = 0; i < views.Count(); ++i) {
            const auto groups = views.Groups(i);
            matches.emplace_back(groups.begin(), groups.end());
        }
        return count;
    } catch (const std::bad_alloc&) {
        matches.clear();
        return 0;
    }
}

namespace {

// Replaces every match of a search into out; changed tells whether any was
// found (out is untouched when none). False when the library gives up.
template <class CharT, class SearchT, class Matcher>
bool ReplaceAll(SearchT& search, const Matcher& matcher, std::basic_string_view<CharT> format,
                std::basic_string_view<CharT> text, std::basic_string<CharT>& out, bool& changed)
{
    changed = false;
    std::size_t last = 0;
    std::size_t position = 0;
    bool notEmpty = false;
    std::vector<std::size_t> offsets(matcher.groups * 2);
    const auto groupNumber = [&matcher](std::basic_string_view<CharT> name) {
        const std::basic_string<CharT> named(name);
        return Pcre<CharT>::numberFromName(
            matcher.code, reinterpret_cast<typename Pcre<CharT>::Sptr>(named.c_str()));
    };
    for (;;) {
        const auto outcome = search.Next(position, notEmpty);
        if (outcome == SearchT::Outcome::GaveUp)
            return false;
        if (outcome == SearchT::Outcome::NotFound)
            break;
        if (!changed) {
            out.clear();
            out.reserve(text.size() + text.size() / 8);
            changed = true;
        }
        const std::size_t start = search.Start(0);
        const std::size_t end = search.End(0);
        for (std::size_t g = 0; g < matcher.groups; ++g) {
            offsets[2 * g] = search.Start(g);
            offsets[2 * g + 1] = search.End(g);
        }
        out.append(text.substr(last, start - last));
        AppendFormatted<CharT>(format, matcher.fullFormat,
                               {text, offsets.data(), matcher.groups, position, groupNumber}, out);
        last = end;
        notEmpty = start == end;
        position = end;
    }
    if (changed)
        out.append(text.substr(last));
    return true;
}

} // namespace

template <class CharT>
bool CompiledRegExp<CharT>::ReplaceIfFound(View format, View text, String& result,
                                          bool& changed, bool knownValid) const
{
    changed = false;
    try {
        Scan search(*m_matcher, text, knownValid);
        String out;
        if (!ReplaceAll<CharT>(search, *m_matcher, format, text, out, changed)) {
            changed = false;
            return false;
        }
        if (changed)
            result = std::move(out);
        return true;
    } catch (const std::bad_alloc&) {
        changed = false;
        return false;
    }
}

template <class CharT>
bool CompiledRegExp<CharT>::Replace(View format, View text, String& result) const
{
    bool changed = false;
    if (!ReplaceIfFound(format, text, result, changed))
        return false;
    if (!changed) {
        try {
            result.assign(text);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    return true;
}

template <class CharT> bool CompiledRegExp<CharT>::ReplaceIn(View format, String& text) const
{
    bool changed = false;
    return ReplaceIfFound(format, text, text, changed);
}

template class CompiledRegExp<char>;
template class CompiledRegExp<wchar_t>;
