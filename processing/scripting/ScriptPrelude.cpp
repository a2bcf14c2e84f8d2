/*
 * Sets up, before each user script, the zelk3 object and the behaviour that older scripts expect.
 * The embedded source is a single function expression: evaluating it yields the function, which
 * RunScriptPrelude then calls with the native members object. That function defines zelk3 on the
 * global object as a non-writable Proxy. The Proxy lowercases each name, calls url, document,
 * urldomain and urldocument so they read as values, and refuses assignment and deletion. It also
 * wraps RegExp exec and test and String match, replace and search, so each successful match is
 * kept for RegExp.$1 to $9 and lastMatch.
 */
#include "processing/scripting/ScriptPrelude.h"

namespace {

// An expression: the function that receives the native members.
constexpr char kPrelude[] = R"JS((function (members) {
    var global = this;
    var has = Object.prototype.hasOwnProperty;
    var properties = { url: true, document: true, urldomain: true, urldocument: true };
    function key(name) { return typeof name === 'string' ? name.toLowerCase() : ''; }
    var zelk3 = new Proxy({}, {
        get: function (target, name) {
            var k = key(name);
            if (!has.call(members, k))
                return undefined;
            return has.call(properties, k) ? members[k]() : members[k];
        },
        has: function (target, name) { return has.call(members, key(name)); },
        set: function () { return false; },
        deleteProperty: function () { return false; }
    });
    Object.defineProperty(global, 'zelk3', { value: zelk3 });

    var exec = RegExp.prototype.exec;
    var last = null;
    function run(re, s) {
        var m = exec.call(re, s);
        if (m)
            last = m;
        return m;
    }
    function runAll(re, s) {
        re.lastIndex = 0;
        var found = [], m;
        while ((m = run(re, s)) !== null) {
            found.push(m[0]);
            if (m[0] === '')
                re.lastIndex++;
        }
        return found;
    }
    RegExp.prototype.exec = function (s) { return run(this, s); };
    RegExp.prototype.test = function (s) { return run(this, s) !== null; };
    var match = String.prototype.match, replace = String.prototype.replace,
        search = String.prototype.search;
    String.prototype.match = function (re) {
        var s = String(this);
        if (!(re instanceof RegExp))
            re = new RegExp(re);
        if (!re.global)
            return run(re, s);
        var found = runAll(re, s);
        return found.length ? found : null;
    };
    String.prototype.replace = function (pattern, replacement) {
        var s = String(this);
        if (pattern instanceof RegExp) {
            if (pattern.global)
                runAll(pattern, s);
            else
                run(pattern, s);
        }
        return replace.call(s, pattern, replacement);
    };
    String.prototype.search = function (re) {
        var s = String(this);
        if (!(re instanceof RegExp))
            re = new RegExp(re);
        var found = run(new RegExp(re.source, re.ignoreCase ? 'i' : ''), s);
        return found ? found.index : -1;
    };
    function group(i) {
        return function () { return last && last[i] !== undefined ? String(last[i]) : ''; };
    }
    for (var i = 1; i <= 9; i++)
        Object.defineProperty(RegExp, '$' + i, { get: group(i) });
    Object.defineProperty(RegExp, 'lastMatch', { get: group(0) });

    Date.prototype.getYear = function () {
        var y = this.getFullYear();
        return y >= 1900 && y < 2000 ? y - 1900 : y;
    };
    var parse = Date.parse;
    var monthDayYear = /^\s*(\d{1,2})\/(\d{1,2})\/(\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$/;
    Date.parse = function (text) {
        var t = parse(text);
        if (!isNaN(t))
            return t;
        var m = exec.call(monthDayYear, String(text));
        if (!m)
            return NaN;
        var y = +m[3];
        if (m[3].length <= 2)
            y += 1900;
        return new Date(y, m[1] - 1, +m[2], +(m[4] || 0), +(m[5] || 0), +(m[6] || 0)).getTime();
    };
}))JS";

} // namespace

// In the wrappers, runAll resets lastIndex to 0 and steps past an empty match so a global pattern
// cannot loop forever. replace runs the pattern itself first only to record the match, then calls
// the original replace. search keeps only the i flag, so a global pattern's lastIndex cannot move
// where it starts. getYear gives 95 for 1995 and 2005 for 2005. The Date.parse fallback reads
// "3/7/98 14:05" as 7 March 1998, 14:05:00 local time, with a two-digit year always landing in the
// 1900s.
bool RunScriptPrelude(duk_context* ctx)
{
    // This filename sets errors raised here apart from the user script's, whose filename is
    // "script".
    duk_push_string(ctx, "prelude");
    if (duk_pcompile_string_filename(ctx, DUK_COMPILE_EVAL, kPrelude) != 0 ||
        duk_pcall(ctx, 0) != 0) {
        // On either failure the stack holds the members object and then the error, so both are
        // popped.
        duk_pop_2(ctx); // the error and the members
        return false;
    }
    // Evaluating the expression left the function above the members object. Swapping puts the
    // members in the argument slot, so the call receives them as its one argument.
    duk_swap_top(ctx, -2); // function, members
    // Called with no this binding, the non-strict function sees the global object as this. Its
    // return value is popped, leaving the stack as it was before the members were pushed.
    const bool ran = duk_pcall(ctx, 1) == 0;
    duk_pop(ctx);
    return ran;
}
