#pragma once
// What a data source hands its result window: the caption, the row count and
// the rows to redraw. Sources write from any thread (parsing workers, slots,
// the core), often holding their own locks; the window's timer takes it all
// on the UI thread. The lock is a leaf held for a copy only, so a writer never
// waits for the UI and the UI never waits for an engine lock.
#include "foundation/CSectionDebug.h"

#include <string>

class ResultFrameHandover
{
public:
    struct Updates
    {
        std::wstring caption;
        int itemCount = 0;
        bool redrawAll = false;
        int firstRow = -1; // rows to redraw, both ends included; -1: none
        int lastRow = -1;
    };

    void SetCaption(const std::wstring& caption);
    void SetItemCount(int count);
    // Requests add up until taken: the rows asked for span one range.
    void RedrawRows(int first, int last);
    void RedrawAll();

    // Caption and count as last set (they stay), and the redraw requests
    // since the last call (they are used up).
    Updates Take();

private:
    CSectionDebug m_cs{L"ResultFrameHandover"};
    Updates m_updates;
};
