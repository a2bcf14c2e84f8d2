/*
 * Escapes the text in place by building a copy character by character and swapping it in. The
 * reserve covers the unchanged length; escapes can make it longer.
 */
#include "processing/EscapeText.h"

void EscapeText(std::wstring& text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'"':
            escaped += L"\\\"";
            break;
        case L'\r':
            break;
        case L'\n':
            escaped += L"\\n";
            break;
        case L'\t':
            escaped += L"    ";
            break;
        default:
            escaped.push_back(c);
        }
    }
    text.swap(escaped);
}
