#pragma once
// The script that runs in every user script's heap before it: it makes the
// case-blind "zelk3" object over the native members (ScriptingObject) and
// adds what scripts written for the older engine rely on: RegExp.$1 to $9
// and RegExp.lastMatch (the last successful match), Date.prototype.getYear,
// and Date.parse of "month/day/year [h:mm[:ss]]".
#include <duktape.h>

// With the native members' object on the stack top: runs the prelude, pops
// the object. False when the prelude failed (the heap is then of no use).
bool RunScriptPrelude(duk_context* ctx);
