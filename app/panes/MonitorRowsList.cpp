/*
 * Backs the data view with a virtual list model that holds the row texts. SetRows swaps in new
 * rows and tells the control what changed, and RowOf maps a view item back to a row index.
 */
#include "app/panes/MonitorRowsList.h"

#include <algorithm>

class MonitorRowsList::Model : public wxDataViewVirtualListModel
{
public:
    Model() : wxDataViewVirtualListModel(0) {}

    std::vector<Row> rows;

    void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override
    {
        // A row or column beyond the stored texts reads as an empty string, so a row may be
        // shorter than the column count.
        value = row < rows.size() && column < rows[row].size() ? wxString(rows[row][column])
                                                               : wxString();
    }

    // The model is read-only: every edit is refused.
    bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }
};

MonitorRowsList::MonitorRowsList(wxWindow* parent, const wxString& name)
    : wxDataViewCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxDV_SINGLE | wxDV_HORIZ_RULES | wxDV_VERT_RULES, wxDefaultValidator, name),
      m_model(new Model)
{
    AssociateModel(m_model.get());
}

void MonitorRowsList::AddColumn(const wxString& caption, int width, wxAlignment align)
{
    AppendTextColumn(caption, GetColumnCount(), wxDATAVIEW_CELL_INERT, width, align,
                     wxDATAVIEW_COL_RESIZABLE);
}

void MonitorRowsList::SetRows(std::vector<Row> rows)
{
    std::vector<Row>& shown = m_model->rows;
    // A different row count resets the whole model. With the same count, only the rows whose texts
    // differ are replaced and reported, so unchanged rows are not redrawn.
    if (rows.size() != shown.size()) {
        shown = std::move(rows);
        m_model->Reset(static_cast<unsigned>(shown.size()));
        return;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] != shown[row]) {
            shown[row] = std::move(rows[row]);
            m_model->RowChanged(static_cast<unsigned>(row));
        }
    }
}

const std::vector<MonitorRowsList::Row>& MonitorRowsList::Rows() const
{
    return m_model->rows;
}

int MonitorRowsList::RowOf(const wxDataViewItem& item) const
{
    return item.IsOk() ? static_cast<int>(m_model->GetRow(item)) : -1;
}
