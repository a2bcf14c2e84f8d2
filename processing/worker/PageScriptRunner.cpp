/*
 * Runs a page's inline scripts in a fresh Duktape heap prepared by a JavaScript shim.
 * FindInlineScripts scans a lower-case copy of the page for script elements, and IsJavaScript,
 * through FindAttribute, filters them. RunCode compiles and runs each one. TakeText drains the
 * buffers the shim fills. RunPageScripts splices each script's document.write output after its end
 * tag. It then runs the queued timers and onload once, and inserts innerHTML text and any late
 * output before the last "</body".
 */
#include "processing/worker/PageScriptRunner.h"

#include "platform/Locale.h"
#include "processing/scripting/DuktapeHeap.h"
#include "processing/scripting/DuktapeText.h"

#include <vector>

namespace {

// out collects document.write text and body collects innerHTML assignments; __takeOutput and
// __takeBody return the joined text and empty the buffer. setTimeout and setInterval only queue
// functions for __runTimers.
constexpr char kShim[] = R"JS((function (g) {
    var out = [], body = [], timers = [];
    function noop() {}
    function element() {
        var e = { style: {}, childNodes: [], setAttribute: noop, addEventListener: noop,
                  getAttribute: function () { return null; },
                  appendChild: function (c) { return c; } };
        Object.defineProperty(e, 'innerHTML', {
            get: function () { return ''; },
            set: function (v) { body.push(String(v)); }
        });
        return e;
    }
    g.window = g;
    g.self = g;
    g.document = {
        write: function () {
            for (var i = 0; i < arguments.length; i++)
                out.push(String(arguments[i]));
        },
        writeln: function () {
            g.document.write.apply(null, arguments);
            out.push('\n');
        },
        getElementById: element, querySelector: element, createElement: element,
        getElementsByTagName: function () { return [element()]; },
        addEventListener: noop, body: element(), cookie: '', referrer: '', title: ''
    };
    g.location = { href: '', host: '', hostname: '', pathname: '', protocol: 'http:',
                   search: '', hash: '', assign: noop, replace: noop, reload: noop };
    g.navigator = { userAgent: 'Mozilla/5.0', language: 'en', platform: '', cookieEnabled: true };
    g.setTimeout = function (f) {
        if (typeof f === 'function')
            timers.push(f);
        return timers.length;
    };
    g.setInterval = g.setTimeout;
    g.clearTimeout = g.clearInterval = g.alert = g.addEventListener = noop;
    g.confirm = function () { return false; };
    g.prompt = function () { return null; };
    g.__takeOutput = function () { var s = out.join(''); out = []; return s; };
    g.__takeBody = function () { var s = body.join(''); body = []; return s; };
    g.__runTimers = function () {
        var list = timers;
        timers = [];
        for (var i = 0; i < list.length; i++) {
            try { list[i](); } catch (e) {}
        }
        if (typeof g.onload === 'function') {
            try { g.onload(); } catch (e) {}
        }
    };
})(this);)JS";

struct InlineScript
{
    std::wstring code;
    std::size_t after = 0; // the position just after its end tag
};

// The value of attribute name in the tag's text (lower case), or nothing.
bool FindAttribute(const std::wstring& tag, const std::wstring& name, std::wstring& value)
{
    for (std::size_t at = tag.find(name); at != std::wstring::npos; at = tag.find(name, at + 1)) {
        // A match counts only at the tag's start or after whitespace, so "src" inside "data-src"
        // (preceded by '-') is skipped.
        if (at == 0 || !(platform::IsSpace(tag[at - 1]) || tag[at - 1] == L'<'))
            continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && platform::IsSpace(tag[i]))
            ++i;
        // An attribute without '=' is found with an empty value.
        if (i >= tag.size() || tag[i] != L'=') {
            value.clear();
            return true;
        }
        ++i;
        while (i < tag.size() && platform::IsSpace(tag[i]))
            ++i;
        // A quoted value runs to the same quote; an unquoted one ends at whitespace or '>'.
        // type='text/javascript' gives text/javascript.
        const wchar_t quote = i < tag.size() && (tag[i] == L'"' || tag[i] == L'\'') ? tag[i] : 0;
        const std::size_t start = quote ? i + 1 : i;
        std::size_t end = start;
        while (end < tag.size() &&
               (quote ? tag[end] != quote : !platform::IsSpace(tag[end]) && tag[end] != L'>'))
            ++end;
        value = platform::Trim(tag.substr(start, end - start));
        return true;
    }
    return false;
}

bool IsJavaScript(const std::wstring& tag)
{
    std::wstring value;
    // Any src, even an empty one, skips the script.
    if (FindAttribute(tag, L"src", value))
        return false; // external scripts are never fetched
    if (FindAttribute(tag, L"type", value) && !value.empty())
        return value == L"text/javascript" || value == L"application/javascript" ||
               value == L"text/ecmascript" || value == L"application/ecmascript" ||
               value == L"application/x-javascript";
    if (FindAttribute(tag, L"language", value) && !value.empty())
        return value.starts_with(L"javascript") || value.starts_with(L"jscript");
    // A script with no type and no language attribute counts as JavaScript.
    return true;
}

std::vector<InlineScript> FindInlineScripts(const std::wstring& page)
{
    // Positions found in lower are used on page, so lower must have the same length as page.
    const std::wstring lower = platform::ToLower(page);
    std::vector<InlineScript> scripts;
    std::size_t at = 0;
    while ((at = lower.find(L"<script", at)) != std::wstring::npos) {
        const std::size_t tagEnd = lower.find(L'>', at);
        // An unclosed tag or a script with no end tag stops the scan, and later scripts are left
        // unrun.
        if (tagEnd == std::wstring::npos)
            break;
        const std::size_t close = lower.find(L"</script", tagEnd);
        const std::size_t closeEnd =
            close == std::wstring::npos ? std::wstring::npos : lower.find(L'>', close);
        if (closeEnd == std::wstring::npos)
            break;
        if (IsJavaScript(lower.substr(at, tagEnd - at)))
            scripts.push_back({page.substr(tagEnd + 1, close - tagEnd - 1), closeEnd + 1});
        at = closeEnd + 1;
    }
    return scripts;
}

// Calls the global function name and takes its text result.
std::wstring TakeText(duk_context* ctx, const char* name)
{
    duk_get_global_string(ctx, name);
    std::wstring text;
    // A failed call or a non-string result gives an empty text.
    if (duk_pcall(ctx, 0) == 0 && duk_is_string(ctx, -1))
        text = ToText(ctx, -1);
    // Pops the result or the error, so the value stack stays balanced.
    duk_pop(ctx);
    return text;
}

// Old pages hide their scripts in an HTML comment, which is no JavaScript:
// the opening line and the closing "-->" are dropped.
std::wstring WithoutCommentMarks(std::wstring code)
{
    const std::wstring trimmed = platform::Trim(code);
    if (!trimmed.starts_with(L"<!--"))
        return code;
    // "<!--\nwrite(1);\n//-->" becomes "write(1);\n//": the first line goes, and so does
    // everything from the last "-->".
    const std::size_t open = code.find(L"<!--");
    const std::size_t lineEnd = code.find(L'\n', open);
    code.erase(0, lineEnd == std::wstring::npos ? code.size() : lineEnd + 1);
    const std::size_t close = code.rfind(L"-->");
    if (close != std::wstring::npos)
        code.erase(close);
    return code;
}

// Runs code; an error ends only this code.
void RunCode(duk_context* ctx, const std::wstring& code)
{
    const std::string source = ToCesu8(WithoutCommentMarks(code));
    // The file name is replaced on the stack by the compiled function or an error, and pcall
    // replaces the function with its result, so one pop balances either path.
    duk_push_string(ctx, "page");
    if (duk_pcompile_lstring_filename(ctx, 0, source.data(), source.size()) == 0)
        (void)duk_pcall(ctx, 0);
    duk_pop(ctx);
}

} // namespace

bool RunPageScripts(const std::wstring& page, std::wstring& result)
{
    DuktapeHeap heap(kPageScriptTime, kPageScriptMemory);
    duk_context* ctx = heap.Context();
    if (!ctx || duk_peval_string(ctx, kShim) != 0)
        return false;
    // Pops the shim's result.
    duk_pop(ctx);
    // The clock is started after the shim has run.
    heap.StartClock();

    // For a 10,000-character page the limit is 20,000 + 262,144 = 282,144 characters, counted over
    // all output together.
    const std::size_t limit = 2 * page.size() + kPageScriptExtraOutput;
    std::size_t written = 0;
    const auto bounded = [&](const std::wstring& piece) {
        written += piece.size();
        return written <= limit;
    };
    std::wstring scripted;
    std::size_t copied = 0;
    std::wstring bodyEnd;
    for (const InlineScript& script : FindInlineScripts(page)) {
        RunCode(ctx, script.code);
        const std::wstring output = TakeText(ctx, "__takeOutput");
        // Passing the time, memory or output limit after any one script fails the whole page.
        if (heap.Exceeded() != DuktapeHeap::Limit::None || !bounded(output))
            return false;
        // Copies the page up to the script's end tag, then that script's output.
        scripted.append(page, copied, script.after - copied);
        scripted += output;
        copied = script.after;
    }
    scripted.append(page, copied, std::wstring::npos);
    // Timers run once, after all scripts; functions they queue go into a new list that is never
    // run.
    duk_get_global_string(ctx, "__runTimers");
    (void)duk_pcall(ctx, 0);
    duk_pop(ctx);
    // The body text comes first, then whatever the timers and onload printed.
    bodyEnd = TakeText(ctx, "__takeBody") + TakeText(ctx, "__takeOutput");
    if (heap.Exceeded() != DuktapeHeap::Limit::None || !bounded(bodyEnd))
        return false;
    // The text goes before the last "</body", found without regard to case, or at the end when
    // there is none.
    const std::size_t close = platform::ToLower(scripted).rfind(L"</body");
    scripted.insert(close == std::wstring::npos ? scripted.size() : close, bodyEnd);
    result = std::move(scripted);
    return true;
}
