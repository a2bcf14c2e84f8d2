#pragma once
// A list of the thread monitor. Its rows are texts copied out of the monitor
// hub; the list draws from that copy (a virtual model), so no engine lock is
// held while it paints, and only rows whose texts changed are redrawn. The
// owner adds the columns. UI thread.
//
// A data view rather than a report list: the report list's header is drawn
// through a widget that the toolkit keeps across program instances in one
// process, which breaks when the program is started again (as tests do).
#include <wx/dataview.h>

#include <string>
#include <vector>

class MonitorRowsList : public wxDataViewCtrl
{
public:
    // One text per column.
    using Row = std::vector<std::wstring>;

    MonitorRowsList(wxWindow* parent, const wxString& name);

    void AddColumn(const wxString& caption, int width, wxAlignment align);
    void SetRows(std::vector<Row> rows);
    const std::vector<Row>& Rows() const;
    // The row of an item of this list; -1 for none.
    int RowOf(const wxDataViewItem& item) const;

private:
    class Model;
    wxObjectDataPtr<Model> m_model;
};
