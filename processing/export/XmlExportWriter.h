#pragma once
// The XML format: a prolog, the root element ("results" with CompactMode="1"
// for a result store, "queue" for the queue), then one line per row, a TAB
// and an empty "Item" element whose attributes are named by the columns' key
// names and hold the cells' texts. UTF-8; lines end with CR LF, the root's
// end tag with nothing. Control characters other than TAB, CR and LF, which
// XML cannot carry, are dropped.
#include "processing/export/ExportWriter.h"

#include <pugixml.hpp>

#include <string>

class XmlExportWriter : public ExportWriter
{
public:
    explicit XmlExportWriter(ExportBytes out);

    bool Begin(const std::vector<ZK_LV_HEADER>& columns, bool resultStore) override;
    bool Write(ExportRow& row) override;
    bool End() override;

private:
    ExportBytes m_out;
    bool m_resultStore = false;
    // The row element, built once; each row sets its attributes' values.
    pugi::xml_document m_document;
    pugi::xml_node m_item;
    std::string m_line;
};
