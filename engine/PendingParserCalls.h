#pragma once
// Calls from the parser manager and its workers into the document rules (the
// replacement, pre-processing and keyword rules, one set per process). Any
// thread.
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
