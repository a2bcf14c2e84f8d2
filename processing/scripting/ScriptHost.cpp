/*
 * Runs one user script in a fresh Duktape heap that has time and memory limits. Run resets the
 * host, pushes the native members and runs the prelude that wraps them as zelk3. It then compiles
 * the script as eval code, starts the clock and calls it. On success it keeps the completion value
 * as output; on failure it hands the error on the stack to Fail, which turns it into a
 * description. CheckScript only compiles, without members or prelude, to report a syntax error or
 * a reference to an object of the older engine.
 */
#include "processing/scripting/ScriptHost.h"

#include "platform/Locale.h"
#include "processing/scripting/DuktapeHeap.h"
#include "processing/scripting/DuktapeText.h"
#include "processing/scripting/ScriptErrorText.h"
#include "processing/scripting/ScriptPrelude.h"

namespace {

constexpr char kScriptName[] = "script";
constexpr wchar_t kScriptNameWide[] = L"script";

// Compiles the script as eval code, so that calling it answers its
// completion value. Leaves the function or the error on the stack.
bool Compile(duk_context* ctx, const std::string& source)
{
    duk_push_string(ctx, kScriptName);
    return duk_pcompile_lstring_filename(ctx, DUK_COMPILE_EVAL, source.data(), source.size()) == 0;
}

// The first name of the older engine's objects that the script uses as a
// whole word; empty when none.
std::wstring UnavailableObject(const std::wstring& script)
{
    for (const wchar_t* name : {L"ActiveXObject", L"GetObject", L"WScript"}) {
        const std::wstring_view word(name);
        // The search runs on plain text, so a name inside a string or comment counts too.
        // "WScript.Echo" matches because '.' is not part of a name, while "myWScript" does not.
        // Names are tried in list order, not in order of appearance.
        for (std::size_t at = script.find(word); at != std::wstring::npos;
             at = script.find(word, at + 1)) {
            const auto isPart = [](wchar_t c) {
                return platform::IsAlnum(c) || c == L'_' || c == L'$';
            };
            const std::size_t end = at + word.size();
            if ((at == 0 || !isPart(script[at - 1])) &&
                (end == script.size() || !isPart(script[end])))
                return name;
        }
    }
    return {};
}

} // namespace

ScriptHost::ScriptHost(ScriptActions& actions) : m_object(actions) {}

bool ScriptHost::Run(const std::wstring* script)
{
    // Everything from an earlier call to Run is cleared first, so the state and output describe
    // only this call.
    m_object.ClearApproval();
    m_done = false;
    m_state = kNoError;
    m_description.clear();
    m_output.clear();
    if (!script) {
        m_state = kNoScript;
        return false;
    }
    m_script = *script;

    // The heap lives only for this call, so ctx and everything the script created end when Run
    // returns.
    DuktapeHeap heap(kTimeLimit, kMemoryLimit);
    duk_context* ctx = heap.Context();
    if (!ctx) {
        m_state = kEngineFailed;
        return false;
    }
    m_object.Push(ctx);
    if (!RunScriptPrelude(ctx)) {
        m_state = kEngineFailed;
        return false;
    }
    heap.StartClock();
    if (!Compile(ctx, ToCesu8(m_script))) {
        // A limit reached already during compilation counts as an execution error rather than a
        // parse error.
        Fail(heap.Exceeded() == DuktapeHeap::Limit::None ? kParseError : kExecutionError, ctx,
             static_cast<int>(heap.Exceeded()));
        return false;
    }
    if (duk_pcall(ctx, 0) != 0) {
        Fail(kExecutionError, ctx, static_cast<int>(heap.Exceeded()));
    } else if (!duk_is_null_or_undefined(ctx, -1)) {
        m_output = ToText(ctx, -1);
    }
    m_done = true;
    return true;
}

// With the error on the stack top.
void ScriptHost::Fail(int state, duk_context* ctx, int limit)
{
    m_state = state;
    ScriptError error;
    error.limit = static_cast<ScriptError::Limit>(limit);
    if (duk_is_error(ctx, -1)) {
        duk_get_prop_string(ctx, -1, "name");
        error.name = duk_is_undefined(ctx, -1) ? std::wstring() : ToText(ctx, -1);
        duk_pop(ctx);
        duk_get_prop_string(ctx, -1, "message");
        error.message = duk_is_undefined(ctx, -1) ? std::wstring() : ToText(ctx, -1);
        duk_pop(ctx);
        duk_get_prop_string(ctx, -1, "fileName");
        // Only a line inside the user script is quoted. Errors whose fileName is the prelude's, or
        // missing, leave the line at 0.
        const bool inScript = duk_is_string(ctx, -1) && ToText(ctx, -1) == kScriptNameWide;
        duk_pop(ctx);
        duk_get_prop_string(ctx, -1, "lineNumber");
        if (inScript && duk_is_number(ctx, -1))
            error.line = duk_get_int(ctx, -1);
        duk_pop(ctx);
    } else {
        // A thrown value that is not an error, such as a plain string, becomes the message through
        // ToString.
        error.message = ToText(ctx, -1);
    }
    duk_pop(ctx);
    m_description = DescribeScriptError(error, m_script);
}

std::wstring ScriptHost::CheckScript(const std::wstring& script)
{
    // The base actions take no link and run no command, and the script is only compiled, never
    // called.
    ScriptActions noActions;
    ScriptHost host(noActions);
    host.m_script = script;
    DuktapeHeap heap(kTimeLimit, kMemoryLimit);
    duk_context* ctx = heap.Context();
    if (!ctx)
        return ScriptStateText(kEngineFailed, {});
    heap.StartClock();
    if (!Compile(ctx, ToCesu8(script))) {
        host.Fail(kParseError, ctx, static_cast<int>(heap.Exceeded()));
        return ScriptStateText(kParseError, host.m_description);
    }
    const std::wstring object = UnavailableObject(script);
    if (!object.empty())
        return UnavailableObjectText(object);
    return {};
}

void ScriptHost::GetErrorText(std::wstring& text) const
{
    if (m_state != kNoError)
        text = ScriptStateText(m_state, m_description);
}
