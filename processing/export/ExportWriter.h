#pragma once
// One export format: takes the chosen columns once, then the rows in order.
// Any false answer fails the export. Used by one thread at a time.
#include "foundation/ZK_LV_HEADER.h"
#include "processing/export/ExportTable.h"

#include <functional>
#include <string_view>
#include <vector>

// Where a file format's bytes go: false when they could not be written.
using ExportBytes = std::function<bool(std::string_view bytes)>;

class ExportWriter
{
public:
    virtual ~ExportWriter() = default;

    // columns: the chosen columns' headers in output order; resultStore as
    // ExportTable::IsResultStore.
    virtual bool Begin(const std::vector<ZK_LV_HEADER>& columns, bool resultStore) = 0;
    virtual bool Write(ExportRow& row) = 0;
    virtual bool End() = 0;
};
