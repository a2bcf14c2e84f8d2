/*
 * Reads and writes queue-link rule expressions and renders a rule as linked HTML. ReadRuleTerms
 * splits an expression into terms at operator characters, and WriteRuleTerms writes them back with
 * one spacing, so every edit reads, changes and rewrites. RenderQueueRule names each keyword and
 * operator link by its position in the written form. RuleTermAt and ApplyRuleLink map a clicked
 * link back to its term, so a link holds only for the expression it was rendered from.
 */
#include "config/wizard/QueueRuleSentence.h"

#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"
#include "platform/Locale.h"

#include <algorithm>

namespace {

// The rendered texts of actions 0-7.
constexpr unsigned kActionTexts[] = {586, 601, 600, 587, 588, 270, 589, 272};

bool IsOperator(wchar_t c)
{
    return c == kRuleAnd || c == kRuleOr;
}

// Domain and keyword texts are escaped before they go into the rendered HTML.
std::wstring EscapeHtml(std::wstring_view text)
{
    std::wstring escaped;
    for (wchar_t c : text) {
        switch (c) {
        case L'&': escaped += L"&amp;"; break;
        case L'<': escaped += L"&lt;"; break;
        case L'>': escaped += L"&gt;"; break;
        case L'"': escaped += L"&quot;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::wstring Link(const std::wstring& href, const std::wstring& text)
{
    return L"<a href=\"" + href + L"\">" + text + L"</a>";
}

// Trims and removes a not-mark at either end, repeating until neither is left, so marks behind
// blanks go too.
std::wstring StripMarks(std::wstring text)
{
    for (;;) {
        text = platform::Trim(text);
        if (!text.empty() && text.front() == kRuleNot)
            text.erase(0, 1);
        else if (!text.empty() && text.back() == kRuleNot)
            text.pop_back();
        else
            return text;
    }
}

// Where each term of terms starts in WriteRuleTerms(terms); an operator
// stands one character after the end of the term before it plus a blank.
std::vector<std::size_t> TermStarts(const std::vector<RULE_TERM>& terms)
{
    // Each join adds three characters. Example: terms a and negated bc give starts 0 and 4, since
    // a takes one character and the join the next three; the operator sits at 4 - 2 = 2.
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    for (const RULE_TERM& term : terms) {
        if (!starts.empty())
            at += 3;
        starts.push_back(at);
        at += (term.negated ? 1 : 0) + term.text.size();
    }
    return starts;
}

std::optional<std::size_t> ReadPosition(std::wstring_view digits)
{
    // At most nine digits keeps the value below 10^9, so it cannot overflow size_t; signs, blanks
    // and other characters are refused.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return std::nullopt;
    std::size_t value = 0;
    for (wchar_t c : digits)
        value = value * 10 + static_cast<std::size_t>(c - L'0');
    return value;
}

bool StartsWith(std::wstring_view text, std::wstring_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::vector<RULE_TERM> ReadRuleTerms(std::wstring_view expression)
{
    std::vector<RULE_TERM> terms;
    std::size_t start = 0;
    // Each pass reads the segment up to the next operator and then steps past that operator.
    while (start < expression.size()) {
        std::size_t end = start;
        while (end < expression.size() && !IsOperator(expression[end]))
            ++end;
        if (end > start) {
            const std::wstring segment = platform::Trim(std::wstring(expression.substr(start, end - start)));
            RULE_TERM term;
            // Negation comes only from a leading not-mark; a trailing one is stripped without
            // negating.
            term.negated = !segment.empty() && segment.front() == kRuleNot;
            term.text = StripMarks(segment);
            // Blank or marks-only segments are dropped. A kept term takes the operator just before
            // it, so of two operators with nothing between them, the second joins.
            if (!term.text.empty()) {
                if (!terms.empty())
                    term.joinedBy = start > 0 ? expression[start - 1] : kRuleOr;
                terms.push_back(std::move(term));
            }
        }
        start = end + 1;
    }
    return terms;
}

std::wstring WriteRuleTerms(const std::vector<RULE_TERM>& terms)
{
    std::wstring expression;
    for (const RULE_TERM& term : terms) {
        // Any joinedBy other than kRuleAnd is written as kRuleOr, and the first term's joinedBy is
        // never written.
        if (!expression.empty())
            expression += std::wstring{L' ', term.joinedBy == kRuleAnd ? kRuleAnd : kRuleOr, L' '};
        if (term.negated)
            expression += kRuleNot;
        expression += term.text;
    }
    return expression;
}

std::wstring NormalRuleExpression(std::wstring_view expression)
{
    // The round trip drops empty terms and puts one blank on each side of every operator.
    return WriteRuleTerms(ReadRuleTerms(expression));
}

int NextRuleAction(int code)
{
    // Cycles 0 through 7 and back to 0; anything out of range also gives 0.
    return code >= 0 && code < 7 ? code + 1 : 0;
}

int ShownRuleAction(int code)
{
    // Out-of-range codes are shown as 7 and cycle from 7. The result indexes the action texts,
    // which cover codes 0-7.
    return code >= 0 && code <= 7 ? code : 7;
}

std::wstring RenderQueueRule(const QLF_RULE& rule)
{
    std::wstring html;
    // "*" means all domains and gets a fixed text with no domain links.
    if (rule.domain == L"*") {
        html = LoadStringText(596);
    } else {
        html = L"<b>" + LoadStringText(597) + L":</b> " + Link(L"domain", EscapeHtml(rule.domain)) +
               L", " + Link(L"allsubdomains", LoadStringText(rule.allSubdomains ? 598 : 599));
    }
    html += L"<br>";
    const std::vector<RULE_TERM> terms = ReadRuleTerms(rule.expression);
    const std::vector<std::size_t> starts = TermStarts(terms);
    std::wstring sentence;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const std::wstring at = std::to_wstring(starts[i]);
        if (i > 0) {
            const bool isAnd = terms[i].joinedBy == kRuleAnd;
            // Operator links are named by the operator's own position, two before the term's
            // start.
            sentence += L" " + Link((isAnd ? L"and_" : L"or_") + std::to_wstring(starts[i] - 2),
                                    LoadStringText(isAnd ? 594 : 595));
        }
        // The condition text takes the term's start as %1, and the keyword link is named keyword_
        // plus that start.
        sentence += FormatStringText(LoadStringText(terms[i].negated ? 592 : 593), {at});
        sentence += L" &quot;" + Link(L"keyword_" + at, EscapeHtml(terms[i].text)) + L"&quot;";
    }
    // The condition sentence is added only when at least one term was read.
    if (!sentence.empty())
        html += LoadStringText(590) + sentence + LoadStringText(591);
    html += L" " + Link(L"action", LoadStringText(kActionTexts[ShownRuleAction(rule.action)]));
    html += LoadStringText(269);
    html += L" " + Link(L"else", LoadStringText(kActionTexts[ShownRuleAction(rule.elseAction)]));
    return html;
}

std::optional<std::size_t> RuleTermAt(std::wstring_view expression, std::wstring_view position,
                                      bool operatorLink)
{
    const std::optional<std::size_t> at = ReadPosition(position);
    if (!at)
        return std::nullopt;
    const std::vector<RULE_TERM> terms = ReadRuleTerms(expression);
    const std::vector<std::size_t> starts = TermStarts(terms);
    // Operator links begin at the second term, the first with an operator before it. Example: with
    // starts 0 and 4, operator position 2 gives term 1.
    for (std::size_t i = operatorLink ? 1 : 0; i < starts.size(); ++i)
        if (*at == (operatorLink ? starts[i] - 2 : starts[i]))
            return i;
    return std::nullopt;
}

bool ApplyRuleLink(QLF_RULE& rule, std::wstring_view msg)
{
    if (msg == L"allsubdomains") {
        // All domains has no subdomain switch, so nothing changes.
        if (rule.domain == L"*")
            return false;
        rule.allSubdomains = !rule.allSubdomains;
        return true;
    }
    if (msg == L"action" || msg == L"else") {
        int& code = msg == L"action" ? rule.action : rule.elseAction;
        // Example: 7 becomes 0, 3 becomes 4, and an out-of-range 42 is read as 7 and becomes 0.
        code = NextRuleAction(ShownRuleAction(code));
        return true;
    }
    std::vector<RULE_TERM> terms = ReadRuleTerms(rule.expression);
    for (const auto& [prefix, isOperator] :
         {std::pair{std::wstring_view(L"and_"), true}, std::pair{std::wstring_view(L"or_"), true},
          std::pair{std::wstring_view(L"contains_"), false}}) {
        if (!StartsWith(msg, prefix))
            continue;
        const auto index = RuleTermAt(rule.expression, msg.substr(prefix.size()), isOperator);
        if (!index)
            return false;
        RULE_TERM& term = terms[*index];
        // A contains_ link flips the term's negation. An operator link flips And and Or only when
        // the term's operator is still the one the link names.
        if (!isOperator)
            term.negated = !term.negated;
        else if (term.joinedBy == (prefix == L"and_" ? kRuleAnd : kRuleOr))
            term.joinedBy = term.joinedBy == kRuleAnd ? kRuleOr : kRuleAnd;
        else
            return false; // the link speaks of an operator that is not there
        // Rewriting puts the whole expression into the normal form along with the change.
        rule.expression = WriteRuleTerms(terms);
        return true;
    }
    // Any other message changes nothing and reports false.
    return false;
}

std::wstring SetRuleKeyword(std::wstring_view expression, std::size_t index, std::wstring_view text)
{
    std::vector<RULE_TERM> terms = ReadRuleTerms(expression);
    // An index out of range changes nothing but the spacing.
    if (index >= terms.size())
        return WriteRuleTerms(terms);
    const std::wstring trimmed = platform::Trim(std::wstring(text));
    if (!trimmed.empty()) {
        terms[index].text = trimmed;
    } else {
        terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(index));
        // An empty text removes the term, and the new first term's operator is cleared since no
        // operator stands before it.
        if (!terms.empty())
            terms.front().joinedBy = 0;
    }
    return WriteRuleTerms(terms);
}

std::wstring AddRuleKeyword(std::wstring_view expression, std::wstring_view text, bool orJoin,
                            bool negated)
{
    std::vector<RULE_TERM> terms = ReadRuleTerms(expression);
    RULE_TERM term{platform::Trim(std::wstring(text)), negated, orJoin ? kRuleOr : kRuleAnd};
    // An empty text adds nothing; a term added to an empty rule gets no operator.
    if (term.text.empty())
        return WriteRuleTerms(terms);
    if (terms.empty())
        term.joinedBy = 0;
    terms.push_back(std::move(term));
    return WriteRuleTerms(terms);
}

std::wstring TrimRuleKeyword(std::wstring_view text)
{
    // Both ends lose these characters, and a text made only of them becomes empty. Example: " !(a
    // b)|" gives "a b".
    constexpr std::wstring_view kTrimmed = L"()&| !\t\r\n";
    const std::size_t first = text.find_first_not_of(kTrimmed);
    if (first == std::wstring_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kTrimmed);
    return std::wstring(text.substr(first, last - first + 1));
}
