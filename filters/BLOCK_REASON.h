#pragma once
// Why a domain is on the ignore or block list. Every list entry carries these
// flags; they also decide where the entry is stored: application reasons in
// the application settings, project reasons with the project.
//
// The texts start as the built-in English ones. LoadBlockReasonTexts swaps in
// the user's language once at start-up, on the UI thread; any thread may look
// texts up at any time.
#include "foundation/TranslatedTexts.h"

#include <cstdint>
#include <optional>
#include <string>

enum BlockReasonFlag : int
{
    kReasonServer = 1,      // received from the update server
    kReasonApplication = 2, // the user's application list, and scripts
    kReasonResultsLimit = 4,
    kReasonLinksLimit = 8,
    kReasonKeywordFilter = 16, // queue-link rules and keyword formulas
    kReasonSpam = 32,
    kReasonUserRequest = 64, // the user's project list
    kReasonPreprocessing = 128,
};

// Entries with these reasons are stored in the application settings ...
constexpr int kApplicationReasons = kReasonServer | kReasonApplication; // 3
// ... and entries with these with the project.
constexpr int kProjectReasons = 252;

// One row of the table: the flag, its built-in text and string-table id.
struct BLOCK_REASON
{
    int flag;
    const wchar_t* builtinText;
    std::uint32_t stringId;
};

// The text of the row whose flag equals flag; nothing for any other value,
// combinations of flags included.
std::optional<std::wstring> GetBlockReasonText(int flag);

// Answers the string-table text of an id, or nothing when it has none.
using BlockReasonStringLoader = TranslatedTexts::Loader;

// Gives every row the loader's text for its string id; a row whose string the
// loader lacks gets its built-in text back.
void LoadBlockReasonTexts(const BlockReasonStringLoader& loadString);
