#pragma once
// Runs the inline scripts of one HTML page, as a browser would before the
// page is read, and gives the page as scripts left it: what
// document.write/writeln printed is placed after its <script> element,
// innerHTML assignments and what timers printed are added at the end of the
// body. Scripts with a src (never fetched) or of a type other than
// JavaScript are skipped; an error ends only its own script. window,
// location and navigator are inert stand-ins; timer callbacks run once, at
// the end.
//
// Limits per page: kTimeLimit of script, kMemoryLimit of heap, and output of
// at most twice the page plus kExtraOutput characters; passing one fails the
// page. Runs in the worker program, never in the harvester itself. Any
// thread; each call has its own heap.
#include <chrono>
#include <cstddef>
#include <string>

constexpr std::chrono::milliseconds kPageScriptTime{5000};
constexpr std::size_t kPageScriptMemory = 64u << 20;
constexpr std::size_t kPageScriptExtraOutput = 256u << 10;

// True with the scripted page in result; false when the page could not be
// scripted (a limit passed, no heap).
bool RunPageScripts(const std::wstring& page, std::wstring& result);
