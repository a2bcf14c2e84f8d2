// Times a find in the script editor over a 5 MB text (non-ASCII letters
// throughout, the one match at its end): milliseconds per "Find next" for a
// plain, a case-blind, a whole-word and a regular-expression search, forwards
// and backwards. Run under a display: xvfb-run -a bench_EditorFindBench [MB]
#include "bench/gui/ToolkitBench.h"
#include "config/ScintillaEditor.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring BigText(std::size_t bytes)
{
    std::wstring text;
    std::size_t size = 0;
    for (int row = 0; size < bytes; ++row) {
        const std::wstring line = L"var größe" + std::to_wstring(row) +
                                  L" = zelk3.DataField(0) + 'Café, 東京, éÉ';\n";
        text += line;
        size += line.size() + 8; // the non-ASCII letters take more bytes in the editor
    }
    return text + L"var needleÉtoile = 1;\n";
}

struct FindCase
{
    const char* name;
    const wchar_t* text;
    bool matchCase, wholeWord, regExp;
};

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 5;
    const ToolkitBench toolkit(argv);
    if (!toolkit.Started()) {
        return 1;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700));
    auto* editor = new wxStyledTextCtrl(frame, wxID_ANY);
    editor->SetCodePage(wxSTC_CP_UTF8);
    editor->SetText(BigText(megabytes * 1024 * 1024));
    frame->Show();
    std::printf("editor text: %d bytes\n", editor->GetLength());

    const FindCase cases[] = {
        {"plain, match case", L"needleÉtoile", true, false, false},
        {"case-blind", L"NEEDLEétoile", false, false, false},
        {"whole word", L"needleÉtoile", true, true, false},
        {"regular expression", L"needle\\w+", true, false, true},
    };
    for (const FindCase& c : cases) {
        for (bool forward : {true, false}) {
            // Forwards from the start, backwards from the end: the whole text
            // is searched to reach the match.
            const int from = forward ? 0 : editor->GetLength();
            editor->SetSelection(from, from);
            const auto start = std::chrono::steady_clock::now();
            const bool found =
                ScintillaFindNext(*editor, c.text, forward, c.matchCase, c.wholeWord, c.regExp);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            std::printf("find %-20s %-9s %8.1f ms (%s)\n", c.name,
                        forward ? "forwards" : "backwards", took.count(),
                        found ? "found" : "NOT FOUND");
        }
    }
    frame->Destroy();
    return 0;
}
