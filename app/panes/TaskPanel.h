#pragma once
// A task panel: a scrolling column of groups, each a header with rows under
// it. A row is plain text or a link, may carry a state icon and its own text
// colour, and may be disabled (drawn grey, not clickable). A click on an
// enabled link sends EVT_TASK_PANEL_LINK, a command event whose int is the
// row's id, up to the panel's parents. UI thread.
#include "platform/Types.h"

#include <wx/event.h>
#include <wx/scrolwin.h>

#include <string>
#include <vector>

wxDECLARE_EVENT(EVT_TASK_PANEL_LINK, wxCommandEvent);

class TaskPanel : public wxScrolledWindow
{
public:
    // State icons.
    static constexpr int kNoIcon = -1;
    static constexpr int kIconNotApplicable = 0; // a grey dot
    static constexpr int kIconOff = 1;           // a red cross
    static constexpr int kIconOn = 2;            // a green tick

    struct Item
    {
        int id = 0;
        std::wstring caption;
        bool link = false;
        int icon = kNoIcon;
        bool enabled = true;
        bool bold = false;
        COLORREF colour = 0;
    };

    TaskPanel(wxWindow* parent, const wxString& name);

    void RemoveAllGroups();
    // A group of that id is added once; later calls keep the first.
    void AddGroup(int id, const std::wstring& caption);
    // Adds the item to the end of the group unless an item of that id exists
    // already; either way the panel's item of that id. Null for an unknown
    // group. Item pointers hold until the next AddGroup, AddItem or
    // RemoveAllGroups.
    Item* AddItem(int groupId, const Item& item);
    Item* FindItem(int id);
    const Item* FindItem(int id) const;
    // Lays the rows out and redraws after items changed.
    void Relayout();

    // The row's rectangle in client coordinates (empty for an unknown id),
    // and the id of the row at a client point (0: none).
    wxRect ItemRect(int id) const;
    int ItemAt(const wxPoint& client) const;

private:
    struct Group
    {
        int id = 0;
        std::wstring caption;
        std::vector<Item> items;
    };
    struct Row
    {
        int groupId = 0;
        int itemId = 0; // 0 for a group header
        wxRect rect;    // unscrolled
    };

    const Item* LinkAt(const wxPoint& client) const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void DrawHeader(wxDC& dc, const Group& group, const wxRect& rect) const;
    void DrawItem(wxDC& dc, const Item& item, const wxRect& rect) const;

    std::vector<Group> m_groups;
    std::vector<Row> m_rows;
};
