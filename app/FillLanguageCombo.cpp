/*
 * Refills a language choice and rebuilds paths alongside it, so each item's data points into
 * paths.
 */
#include "app/FillLanguageCombo.h"

#include "app/LanguagePacks.h"

#include <wx/choice.h>

void FillLanguageCombo(wxChoice* combo, std::vector<std::wstring>& paths,
                       const std::wstring& packFolder, const std::wstring& activePath)
{
    // A null control leaves paths untouched.
    if (!combo)
        return;
    combo->Clear();
    paths.clear();
    // English has no entry in paths. Each pack path goes in before its item is added, so
    // paths.size() is then that item's 1-based data.
    combo->Append("English", reinterpret_cast<void*>(0));
    combo->SetSelection(0);
    for (const LANGUAGE_PACK& pack : ListLanguagePacks(packFolder)) {
        paths.push_back(pack.path);
        const int item = combo->Append(pack.name, reinterpret_cast<void*>(paths.size()));
        if (!activePath.empty() && pack.path == activePath)
            combo->SetSelection(item);
    }
}
