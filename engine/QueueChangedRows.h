#pragma once
// Rows of the queue's views that changed and are to be redrawn. Engine
// threads only note what changed; the views' timer on the UI thread takes the
// notes and redraws, so no engine thread ever touches a control.
//
// Single items are noted for the views that show them now; a bulk change
// marks every view as changed as a whole. Past a few hundred single items a
// view's set gives way to one whole redraw of that view, so a busy crawl with
// no timer to read the notes keeps no more than that.
//
// Threads: any. Its lock is a leaf: nothing is taken under it.
#include "foundation/CSectionDebug.h"

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

class QueueChangedRows
{
public:
    static constexpr int kViews = 4;

    // The item's rows changed in the views of the mask (bit v: view v).
    void NoteItem(std::uint32_t id, unsigned views);
    // Every row of one view, or of every view, may have changed.
    void NoteView(int view);
    void NoteAll();
    // Takes the view's notes: true when the whole view is to be redrawn;
    // otherwise ids holds the items whose rows are.
    bool Take(int view, std::vector<std::uint32_t>& ids);

private:
    static constexpr std::size_t kMaxItems = 512;

    CSectionDebug m_cs;
    std::array<std::unordered_set<std::uint32_t>, kViews> m_items;
    std::array<bool, kViews> m_all{};
};
