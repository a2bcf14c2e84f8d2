#pragma once
// The text form of the queue-link rules ("QueueLinksFilter"): one rule per
// line, each ended by "\n", columns separated by TAB:
//   name, domain ("*" every domain), "Y" or "N" (all subdomains), keyword
//   expression, action, else action (decimal)
// Pure functions, any thread.
#include "filters/QLF_RULE.h"

#include <string>
#include <string_view>
#include <vector>

// The rules of a text, in order. A line without six columns, or whose action
// or else action is not a number, is skipped; columns after the sixth are
// ignored.
std::vector<QLF_RULE> ParseQueueLinkRules(std::wstring_view text);
// One rule as a line of the text form, "\n" included.
std::wstring FormatQueueLinkRule(const QLF_RULE& rule);
