/*
 * Wraps text in three stages: paragraphs at line breaks, words at spaces and tabs, then lines
 * filled greedily with measure deciding every fit. Each paragraph adds at least one line. A word
 * too wide for a line is cut into pieces that fit.
 */
#include "app/WrapTextLines.h"

namespace {

using Measure = std::function<int(const std::wstring&)>;

std::vector<std::wstring> Paragraphs(const std::wstring& text)
{
    std::vector<std::wstring> paragraphs(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            // A CR LF pair counts as one break: "a\r\nb" gives two paragraphs, and "a\n" gives "a"
            // and an empty one.
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            paragraphs.emplace_back();
        } else {
            paragraphs.back() += c;
        }
    }
    return paragraphs;
}

std::vector<std::wstring> Words(const std::wstring& paragraph)
{
    std::vector<std::wstring> words;
    std::wstring word;
    for (const wchar_t c : paragraph) {
        // Runs of spaces or tabs collapse, so wrapped lines rejoin words with a single space.
        if (c == L' ' || c == L'\t') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// The longest start of word that fits, at least one character.
std::size_t FittingLength(const std::wstring& word, int width, const Measure& measure)
{
    // Starts at one so a character wider than width still makes progress instead of looping.
    std::size_t length = 1;
    while (length < word.size() && measure(word.substr(0, length + 1)) <= width)
        ++length;
    return length;
}

void WrapParagraph(const std::wstring& paragraph, int width, const Measure& measure,
                   std::vector<std::wstring>& lines)
{
    std::wstring line;
    for (std::wstring word : Words(paragraph)) {
        const std::wstring joined = line.empty() ? word : line + L' ' + word;
        // Greedy fill: the word joins the current line if the whole joined text still fits.
        if (measure(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty())
            lines.push_back(std::move(line));
        line.clear();
        // Example with one unit per character and width 5: "abcdefghij" pushes "abcde" and leaves
        // "fghij", which fits and starts the next line. A one-character word is never cut, even
        // when too wide.
        while (word.size() > 1 && measure(word) > width) {
            const std::size_t length = FittingLength(word, width, measure);
            lines.push_back(word.substr(0, length));
            word.erase(0, length);
        }
        line = std::move(word);
    }
    // Pushed unconditionally, so an empty paragraph yields one empty line.
    lines.push_back(std::move(line));
}

} // namespace

std::vector<std::wstring> WrapTextLines(const std::wstring& text, int width, const Measure& measure)
{
    std::vector<std::wstring> lines;
    for (const std::wstring& paragraph : Paragraphs(text))
        WrapParagraph(paragraph, width, measure, lines);
    return lines;
}
