#pragma once
// Calls from the parser manager and its workers into the document rules (the
// replacement, pre-processing and keyword rules, one set per process) and
// into parts of the program that are not built yet: the script sites and
// script workers, which answer as when nothing is configured. Any thread.
#include "engine/ZK_JOB.h"

#include <atomic>
#include <cstdint>
#include <string>

// The rules read their settings again (start of a run); checks running
// meanwhile finish on the rules they began with.
void ReloadDocumentRules();

// The replacement rules rewrite text, the page of item, into output; false
// when no rule applied (output untouched).
bool ApplyReplacementRules(const std::wstring& text, const ZK_JOB& item, std::wstring& output);

// What the first pre-processing rule that matches document (the page of url)
// asks for: kNoPreProcessingMatch, or skip the page (0), skip it and ignore
// its domain (1), skip it and block its domain (2).
constexpr int kNoPreProcessingMatch = -1;
int CheckPreProcessingRules(const std::wstring& document, const std::wstring& url);

// The keyword filter may forbid the page's links or results.
void CheckDocumentKeywords(const std::wstring& text, const ZK_JOB& item, bool& addLinks,
                           bool& addResults);

// Does the page of url go through a script worker before the parsers? Not
// built: no.
bool IsJScriptSite(const std::wstring& url, const std::wstring& text);
// A script worker's pass over document, given up (its result ignored) once
// stop is set; true when document became the script's result. Not built:
// false, the document as it was.
bool RunScriptWorkerPass(std::wstring& document, const std::atomic<int>& stop);
