#pragma once
// The property grid of the search-engine editor: one item per engine field,
// in the categories and order of the engine file's editor, each item's name
// its string-table id. Fill shows an engine; an edit is written into the
// engine the editor names, by the item's field. UI thread.
#include "filters/ZK_SEARCH_ENGINE.h"

#include <wx/propgrid/manager.h>

#include <string>
#include <vector>

class EnginePropertyGrid : public wxPropertyGridManager
{
public:
    EnginePropertyGrid(wxWindow* parent, int id);

    // Every item shows the engine's field; dates that do not read show today.
    void Fill(const ZK_SEARCH_ENGINE& engine);
    // Writes the value of the changed item into engine; false for items that
    // are read-only or unknown.
    bool WriteInto(ZK_SEARCH_ENGINE& engine, wxPGProperty* changed) const;
    // The "Группа" drop-down's names.
    void SetGroups(const std::vector<std::wstring>& groups);
    // The "UniqueID" item's value.
    std::uint32_t ShownId() const;
};
