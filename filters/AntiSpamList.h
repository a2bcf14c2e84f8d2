#pragma once
// The text of "AntiSpamList": the per-site request windows and thread limits.
// One row per line ("\n"; a "\r" before it is dropped), fields separated by
// TABs, empty lines and empty fields skipped (a field after an empty one
// moves up). Fields: site (a host name, or "< default >" for the row that
// sets the defaults), request limit, window in seconds, thread limit (0 none).
// A row that lacks a field keeps the value of the row before it; before the
// first row the values are 15 requests, 20 seconds and no thread limit.
// A row whose number fields are not decimal numbers of 0 to 2^32 - 1, or
// whose site has no host, is skipped and the others are kept.
//
// Pure functions; any thread.
#include <cstdint>
#include <string_view>
#include <vector>

struct AntiSpamRow
{
    bool isDefault = false;    // the "< default >" row
    std::uint32_t hostKey = 0; // whole-host key of the site (as a job's dom_id)
    std::int64_t requestLimit = 0;
    std::int64_t windowMs = 0;
    unsigned threadLimit = 0; // 0: no limit
};

std::vector<AntiSpamRow> ParseAntiSpamList(std::wstring_view text);
