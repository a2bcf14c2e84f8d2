/*
 * Implements the list control by storing each setting and counting redraws, with every call made
 * under m_lock. The getters return copies taken under the same lock, so a test reads a consistent
 * snapshot.
 */
#include "tests/support/FakeListControl.h"

#include <algorithm>

void FakeListControl::InsertColumn(int position, const std::wstring& caption, int format,
                                   int widthPixels)
{
    std::scoped_lock lock(m_lock);
    // Positions outside the current columns are clamped. With three columns, 7 inserts at 3 (the
    // end) and -1 inserts at 0.
    const auto at = static_cast<std::size_t>(
        std::clamp(position, 0, static_cast<int>(m_columns.size())));
    m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(at),
                     Column{caption, format, widthPixels});
}

void FakeListControl::SetSmallImages(const std::vector<std::string_view>& pngImages)
{
    std::scoped_lock lock(m_lock);
    // Only the views are kept, so the image bytes they point to must outlive their use.
    m_images = pngImages;
}

void FakeListControl::SetItemCount(int count)
{
    std::scoped_lock lock(m_lock);
    m_itemCount = count;
}

// Both redraw calls only increment the one counter; the row range is not recorded.
void FakeListControl::RedrawRows(int, int)
{
    std::scoped_lock lock(m_lock);
    ++m_redraws;
}

void FakeListControl::RedrawAll()
{
    std::scoped_lock lock(m_lock);
    ++m_redraws;
}

void FakeListControl::SetCaption(const std::wstring& caption)
{
    std::scoped_lock lock(m_lock);
    m_caption = caption;
}

std::vector<FakeListControl::Column> FakeListControl::Columns() const
{
    std::scoped_lock lock(m_lock);
    return m_columns;
}

std::wstring FakeListControl::Caption() const
{
    std::scoped_lock lock(m_lock);
    return m_caption;
}

int FakeListControl::ItemCount() const
{
    std::scoped_lock lock(m_lock);
    return m_itemCount;
}

int FakeListControl::Redraws() const
{
    std::scoped_lock lock(m_lock);
    return m_redraws;
}

std::vector<std::string_view> FakeListControl::SmallImages() const
{
    std::scoped_lock lock(m_lock);
    return m_images;
}
