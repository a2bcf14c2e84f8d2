#pragma once
// A list control for data-source tests: keeps the columns as a real control
// would (inserted in front of the one at the position) and records what the
// source asked of it. Safe to call from several threads.
#include "foundation/VirtualListControl.h"

#include <mutex>
#include <string>
#include <vector>

class FakeListControl : public VirtualListControl
{
public:
    struct Column
    {
        std::wstring caption;
        int format = 0;
        int width = 0;
        bool operator==(const Column&) const = default;
    };

    explicit FakeListControl(int width = 0) : m_width(width) {}

    int GetWidth() const override { return m_width; }
    void InsertColumn(int position, const std::wstring& caption, int format,
                      int widthPixels) override;
    void SetSmallImages(const std::vector<std::string_view>& pngImages) override;
    void SetItemCount(int count) override;
    void RedrawRows(int first, int last) override;
    void RedrawAll() override;
    void SetCaption(const std::wstring& caption) override;

    std::vector<Column> Columns() const;
    std::wstring Caption() const;
    int ItemCount() const;
    int Redraws() const;
    std::vector<std::string_view> SmallImages() const;

private:
    const int m_width;
    mutable std::mutex m_lock;
    std::vector<Column> m_columns;
    std::wstring m_caption;
    std::vector<std::string_view> m_images;
    int m_itemCount = 0;
    int m_redraws = 0;
};
