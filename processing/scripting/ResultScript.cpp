#include "processing/scripting/ResultScript.h"

#include "platform/TextCodec.h"
#include "processing/ResultStoreServices.h"
#include "processing/scripting/ScriptHost.h"

namespace {

constexpr std::wstring_view kPlaceholder = L"${result}";

std::wstring Escaped(const std::wstring& text)
{
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring out;
    const std::u16string units = ToUtf16(text);
    out.reserve(units.size() * 6);
    for (const char16_t unit : units) {
        out += L"\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out.push_back(kHex[(unit >> shift) & 0xF]);
    }
    return out;
}

} // namespace

std::wstring ExpandResultPlaceholder(const std::wstring& script, const std::wstring& result)
{
    const std::size_t first = script.find(kPlaceholder);
    if (first == std::wstring::npos)
        return script;
    const std::wstring escaped = Escaped(result);
    std::wstring out = script.substr(0, first);
    for (std::size_t at = first; at != std::wstring::npos;) {
        out += escaped;
        const std::size_t next = script.find(kPlaceholder, at + kPlaceholder.size());
        out.append(script, at + kPlaceholder.size(),
                   (next == std::wstring::npos ? script.size() : next) - at - kPlaceholder.size());
        at = next;
    }
    return out;
}

bool RunResultScript(const std::wstring& script, const std::wstring& result, std::wstring& output)
{
    ScriptHost host(GetResultStoreServices().GetScriptActions());
    // When the script fails to compile or ends in an error, output is left as the caller passed
    // it.
    if (!host.Run(ExpandResultPlaceholder(script, result)) || !host.Succeeded())
        return false;
    output = host.GetOutput();
    return true;
}
