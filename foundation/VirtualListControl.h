#pragma once
// An owner-data list control as a data source sees it. The GUI's virtual list
// view implements it; the control holds no rows and asks the source for each
// visible cell through its CResultRecord.
//
// Threads: GetWidth, InsertColumn and SetSmallImages come on the UI thread
// while the view sets up its columns. SetItemCount, the redraws and SetCaption
// may come from any thread, with the source's csLV held: implementations only
// store the value or post it to the UI thread; they never wait for the UI thread and never call
// back into a data source. A source calls a control only under its csLV, so
// once the view has detached its control (AttachListCtrl with null) no call
// reaches it any more.
#include <string>
#include <string_view>
#include <vector>

class VirtualListControl
{
public:
    // Column alignment; header formats read from files use these numbers.
    enum ColumnFormat : int { kColumnLeft = 0, kColumnRight = 1, kColumnCentre = 2 };

    virtual ~VirtualListControl() = default;

    // Width of the control's window in pixels.
    virtual int GetWidth() const = 0;
    // Inserts a column in front of the one now at position.
    virtual void InsertColumn(int position, const std::wstring& caption, int format,
                              int widthPixels) = 0;
    // The row images, by image index: each a PNG file of 16 x 16 pixels,
    // transparent where it has no colour. The bytes live as long as the
    // program (built-in data); the control decodes them once.
    virtual void SetSmallImages(const std::vector<std::string_view>& pngImages) = 0;

    virtual void SetItemCount(int count) = 0;
    virtual void RedrawRows(int first, int last) = 0;
    virtual void RedrawAll() = 0;
    // The title of the window that shows the list.
    virtual void SetCaption(const std::wstring& caption) = 0;

protected:
    VirtualListControl() = default;
    VirtualListControl(const VirtualListControl&) = default;
    VirtualListControl& operator=(const VirtualListControl&) = default;
};
