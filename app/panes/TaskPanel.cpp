/*
 * Shows groups of captioned rows in a vertically scrolling window and turns clicks on enabled link
 * rows into EVT_TASK_PANEL_LINK events. AddGroup and AddItem only fill m_groups; Relayout then
 * flattens the groups into m_rows, one unscrolled rectangle per header or item, and sets the
 * virtual height. Callers must call Relayout after adding, because painting and hit testing read
 * only m_rows. Rows hold ids, not pointers, so painting and the mouse handlers look each group and
 * item up again by id. Rows whose group or item is gone are skipped.
 */
#include "app/panes/TaskPanel.h"

#include "app/ColourFromColorRef.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

// The event type declared in the header; OnLeftUp sends it with the clicked row's id as the
// event's int.
wxDEFINE_EVENT(EVT_TASK_PANEL_LINK, wxCommandEvent);

namespace {

constexpr int kHeaderHeight = 24;
constexpr int kItemHeight = 20;
constexpr int kGroupGap = 8;
constexpr int kIconSize = 16;
constexpr int kIconLeft = 10;
// Text starts 10 + 16 + 6 = 32 pixels from a row's left edge, clear of the icon column.
constexpr int kTextLeft = kIconLeft + kIconSize + 6;
const wxColour kHeaderText(0x1F, 0x3F, 0x7F);
const wxColour kHeaderBack(0xDD, 0xE6, 0xF3);

// Draws inside the kIconSize square whose top-left corner is at, so the shapes are centred on at +
// (8, 8); an icon value not listed below draws nothing.
void DrawIcon(wxDC& dc, int icon, const wxPoint& at)
{
    const wxPoint centre = at + wxPoint(kIconSize / 2, kIconSize / 2);
    switch (icon) {
    case TaskPanel::kIconNotApplicable:
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(0x90, 0x90, 0x90)));
        dc.DrawCircle(centre, 4);
        break;
    case TaskPanel::kIconOff:
        dc.SetPen(wxPen(wxColour(0xC8, 0x28, 0x28), 2));
        dc.DrawLine(centre + wxPoint(-4, -4), centre + wxPoint(5, 5));
        dc.DrawLine(centre + wxPoint(4, -4), centre + wxPoint(-5, 5));
        break;
    case TaskPanel::kIconOn: {
        dc.SetPen(wxPen(wxColour(0x28, 0x96, 0x3C), 2));
        const wxPoint tick[] = {centre + wxPoint(-5, 0), centre + wxPoint(-1, 4),
                                centre + wxPoint(5, -5)};
        dc.DrawLines(3, tick);
        break;
    }
    default:
        break;
    }
}

} // namespace

TaskPanel::TaskPanel(wxWindow* parent, const wxString& name)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxTAB_TRAVERSAL | wxBORDER_NONE, name)
{
    // The paint handler clears the whole background itself, which wxAutoBufferedPaintDC needs, so
    // the system's own erase is turned off.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A zero horizontal rate gives no horizontal scrolling; each vertical scroll unit is 10
    // pixels.
    SetScrollRate(0, kItemHeight / 2);
    Bind(wxEVT_PAINT, &TaskPanel::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &TaskPanel::OnLeftUp, this);
    Bind(wxEVT_MOTION, &TaskPanel::OnMotion, this);
    // Rows span the full client width, so a resize must rebuild them; Skip lets the base class
    // handle the size change as well.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Relayout();
        event.Skip();
    });
}

void TaskPanel::RemoveAllGroups()
{
    m_groups.clear();
    Relayout();
}

// A repeated id is ignored and keeps its first caption. Nothing is laid out until Relayout.
void TaskPanel::AddGroup(int id, const std::wstring& caption)
{
    const bool known = std::any_of(m_groups.begin(), m_groups.end(),
                                   [id](const Group& group) { return group.id == id; });
    if (!known)
        m_groups.push_back(Group{id, caption, {}});
}

TaskPanel::Item* TaskPanel::AddItem(int groupId, const Item& item)
{
    // The id is searched across all groups, so an item already in another group is returned
    // unchanged and groupId is ignored.
    if (Item* existing = FindItem(item.id))
        return existing;
    for (Group& group : m_groups) {
        if (group.id == groupId) {
            group.items.push_back(item);
            // A pointer into the vector; a later push_back into the same group can move it.
            return &group.items.back();
        }
    }
    return nullptr;
}

TaskPanel::Item* TaskPanel::FindItem(int id)
{
    // Shares the const search; casting the constness back off is sound because this object is not
    // const here.
    return const_cast<Item*>(std::as_const(*this).FindItem(id));
}

const TaskPanel::Item* TaskPanel::FindItem(int id) const
{
    // Groups and items are searched in order, and the first item with the id wins.
    for (const Group& group : m_groups) {
        for (const Item& item : group.items) {
            if (item.id == id)
                return &item;
        }
    }
    return nullptr;
}

// Example at width 200 with one group of two items: header at y 8 to 32, items at 32 to 52 and 52
// to 72, then the virtual height is 72 + 8 = 80.
void TaskPanel::Relayout()
{
    m_rows.clear();
    // Keeps the width positive before the window has been given a size.
    const int width = std::max(GetClientSize().x, 1);
    int y = kGroupGap;
    for (const Group& group : m_groups) {
        m_rows.push_back(Row{group.id, 0, wxRect(0, y, width, kHeaderHeight)});
        y += kHeaderHeight;
        for (const Item& item : group.items) {
            m_rows.push_back(Row{group.id, item.id, wxRect(0, y, width, kItemHeight)});
            y += kItemHeight;
        }
        y += kGroupGap;
    }
    SetVirtualSize(width, y);
    // Passing false redraws without erasing; OnPaint clears the background itself.
    Refresh(false);
}

wxRect TaskPanel::ItemRect(int id) const
{
    for (const Row& row : m_rows) {
        // Rows are stored unscrolled, so the position is moved by the scroll offset into client
        // coordinates. Id 0 is refused so header rows never match.
        if (row.itemId == id && id != 0)
            return wxRect(CalcScrolledPosition(row.rect.GetPosition()), row.rect.GetSize());
    }
    return {};
}

int TaskPanel::ItemAt(const wxPoint& client) const
{
    // The client point is moved into the same unscrolled space as the row rectangles.
    const wxPoint at = CalcUnscrolledPosition(client);
    for (const Row& row : m_rows) {
        // Header rows are skipped, so a point on a header or in a group gap gives 0.
        if (row.itemId != 0 && row.rect.Contains(at))
            return row.itemId;
    }
    return 0;
}

const TaskPanel::Item* TaskPanel::LinkAt(const wxPoint& client) const
{
    const Item* item = FindItem(ItemAt(client));
    // Plain text rows and disabled links both give null, so they get no click and no hand cursor.
    return item && item->link && item->enabled ? item : nullptr;
}

void TaskPanel::OnLeftUp(wxMouseEvent& event)
{
    // Skipped first so other handlers still see the mouse-up whether or not a link was hit.
    event.Skip();
    const Item* item = LinkAt(event.GetPosition());
    if (!item)
        return;
    wxCommandEvent click(EVT_TASK_PANEL_LINK, GetId());
    click.SetInt(item->id);
    click.SetEventObject(this);
    // A command event travels up to the panel's parents, where the frame handles it.
    ProcessWindowEvent(click);
}

void TaskPanel::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    // wxNullCursor puts back the window's default cursor.
    SetCursor(LinkAt(event.GetPosition()) ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
}

void TaskPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // Shifts the origin by the scroll position so the unscrolled row rectangles land in the right
    // place.
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    // Every row is drawn, including rows scrolled out of view.
    for (const Row& row : m_rows) {
        const auto group = std::find_if(m_groups.begin(), m_groups.end(),
                                        [&row](const Group& g) { return g.id == row.groupId; });
        if (group == m_groups.end())
            continue;
        if (row.itemId == 0) {
            DrawHeader(dc, *group, row.rect);
        } else if (const Item* item = FindItem(row.itemId)) {
            DrawItem(dc, *item, row.rect);
        }
    }
}

void TaskPanel::DrawHeader(wxDC& dc, const Group& group, const wxRect& rect) const
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kHeaderBack));
    // The band is inset 4 pixels left and right and 2 pixels top and bottom, so a 24-pixel header
    // gets a 20-pixel band.
    dc.DrawRectangle(rect.Deflate(4, 2));
    wxFont font = GetFont();
    font.MakeBold();
    dc.SetFont(font);
    dc.SetTextForeground(kHeaderText);
    const wxSize text = dc.GetTextExtent(group.caption);
    // The caption is centred vertically: (24 − text height) / 2 from the row top.
    dc.DrawText(group.caption, rect.x + kIconLeft, rect.y + (rect.height - text.y) / 2);
}

void TaskPanel::DrawItem(wxDC& dc, const Item& item, const wxRect& rect) const
{
    if (item.icon != kNoIcon)
        DrawIcon(dc, item.icon,
                 wxPoint(rect.x + kIconLeft, rect.y + (rect.height - kIconSize) / 2));
    wxFont font = GetFont();
    if (item.bold)
        font.MakeBold();
    dc.SetFont(font);
    // An enabled row uses its own colour converted from COLORREF; a disabled row uses the system's
    // grey text colour.
    dc.SetTextForeground(item.enabled ? ColourFromColorRef(item.colour)
                                      : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    const wxSize text = dc.GetTextExtent(item.caption);
    dc.DrawText(item.caption, rect.x + kTextLeft, rect.y + (rect.height - text.y) / 2);
}
