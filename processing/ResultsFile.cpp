// CZelkResultsBase's results file: "<store>.data.xml", one row a line, CR LF
// between lines and none after the last.
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <zelk_results CompactMode="1">
//   <Info CompactMode="1" count="rows"/>
//   <Item <field key name>="text" ... id="key"/>     one per row, in order
//   </zelk_results>
// The link field ("isurl") holds the row's page id; page ids and keys are
// signed 32-bit decimals.
#include "processing/CZelkResultsBase.h"

#include "foundation/DataFileLines.h"
#include "foundation/ProgressCounter.h"
#include "foundation/TextCodec.h"

#include <pugixml.hpp>

#include <new>
#include <unordered_set>

namespace {

constexpr int kBatch = 1024; // rows copied or stored under one hold of the lock

// Written signed: for example, 0xFFFFFFFF is saved as "-1". ReadNumber's as_llong and cast to
// uint32 turn "-1" back into 0xFFFFFFFF.
std::string SignedText(std::uint32_t value)
{
    return std::to_string(static_cast<std::int32_t>(value));
}

// A missing or unparsable attribute reads as 0.
std::uint32_t ReadNumber(const pugi::xml_node& node, const char* name)
{
    return static_cast<std::uint32_t>(node.attribute(name).as_llong(0));
}

std::string RowLine(const ResultRow& row, const std::vector<std::string>& keys, int linkField,
                    pugi::xml_document& document)
{
    // One document is reused for every row; reset drops the previous row's Item. Attributes follow
    // header order, with id last.
    document.reset();
    pugi::xml_node item = document.append_child("Item");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int field = static_cast<int>(i);
        const std::string value =
            field == linkField ? SignedText(row.pageId) : ToUtf8(FieldText(row.fields, field));
        item.append_attribute(keys[i].c_str()).set_value(value.c_str());
    }
    item.append_attribute("id").set_value(SignedText(row.key).c_str());
    return FormatElementLine(item);
}

} // namespace

HRESULT CZelkResultsBase::SaveXml(const std::wstring& name, CSaveProgress* progress,
                                  CZipContainer* zip)
{
    std::vector<std::string> keys;
    for (const ZK_LV_HEADER& header : GetFields(0))
        keys.push_back(ToUtf8(header.keyName));
    const int linkField = GetLinkField();
    const int count = GetRowCount();
    ProgressCounter counter(progress, static_cast<std::uint64_t>(count));
    const auto produce = [&](const DataFileWrite& write) {
        // The first block ends without CR LF. Each row line is preceded by CR LF, as is the
        // closing element, so nothing follows the last line.
        std::string block = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                            "<zelk_results CompactMode=\"1\">\r\n"
                            "<Info CompactMode=\"1\" count=\"" +
                            std::to_string(count) + "\"/>";
        std::vector<ResultRow> batch;
        pugi::xml_document document;
        for (int from = 0; from < count; from += kBatch) {
            CopyRows(from, std::min(kBatch, count - from), batch);
            for (std::size_t i = 0; i < batch.size(); ++i) {
                counter.At(static_cast<std::uint64_t>(from) + i);
                // A cancel ends the producer with false, and no further blocks are written.
                if (counter.Cancelled())
                    return false;
                block += "\r\n";
                block += RowLine(batch[i], keys, linkField, document);
            }
            // Each batch of lines is written as one block and then cleared, so memory holds at
            // most one batch of text. With no rows, the header and the closing element go out in
            // one final write.
            if (!write(block))
                return false;
            block.clear();
        }
        return write(block + "\r\n</zelk_results>");
    };
    bool saved = false;
    try {
        saved = WriteDataFile(name, zip, produce);
    } catch (const std::bad_alloc&) {
        saved = false;
    }
    ReportSaveProgress(progress, saved ? 100 : 0);
    return saved ? S_OK : E_FAIL;
}

HRESULT CZelkResultsBase::LoadXml(const std::wstring& name, CSaveProgress* progress,
                                  CZipContainer* zip)
{
    // The store is emptied before anything else; an empty name leaves it empty and counts as
    // success.
    RemoveAll();
    if (name.empty())
        return S_OK;
    const std::vector<ZK_LV_HEADER> headers = GetFields(0);
    std::vector<std::string> keys;
    for (const ZK_LV_HEADER& header : headers)
        keys.push_back(ToUtf8(header.keyName));
    const int linkField = GetLinkField();
    const int fieldCount = GetFieldCount();

    bool inRows = false;
    std::uint64_t read = 0;
    ProgressCounter counter(progress, 0);
    pugi::xml_document document;
    std::unordered_set<std::uint32_t> seen;
    std::vector<ResultRow> batch;

    const auto readRow = [&](const pugi::xml_node& item) {
        const std::uint32_t id = ReadNumber(item, "id");
        // Rows with id 0 or an id already read are dropped, so the first of any duplicates wins.
        if (id == 0 || !seen.insert(id).second)
            return;
        ResultRow row;
        row.key = id;
        // Fields are sized to the store's field count, not the file's. Extra attributes are
        // ignored, and a missing one gives empty text. The link field keeps empty text, and its
        // attribute goes to pageId.
        row.fields.resize(static_cast<std::size_t>(std::max(fieldCount, 0)));
        for (std::size_t i = 0; i < keys.size() && i < row.fields.size(); ++i) {
            if (static_cast<int>(i) == linkField)
                row.pageId = ReadNumber(item, keys[i].c_str());
            else
                row.fields[i] = FromUtf8(item.attribute(keys[i].c_str()).value());
        }
        batch.push_back(std::move(row));
        // Rows go to the store in batches of kBatch; the remainder is added after reading ends.
        if (batch.size() >= static_cast<std::size_t>(kBatch)) {
            AddLoadedRows(batch);
            batch.clear();
        }
    };
    const auto onLine = [&](const std::wstring& line) {
        if (!inRows) {
            if (line.find(L"<Info") == std::wstring::npos)
                return true;
            const pugi::xml_node info = ParseElementLine(line, document);
            if (!info || std::string_view(info.name()) != "Info")
                return true;
            const long long count = info.attribute("count").as_llong(0);
            counter = ProgressCounter(progress, count > 0 ? static_cast<std::uint64_t>(count) : 0);
            inRows = true;
            return count > 0; // an empty store: the rows that follow are not read
        }
        if (line.find(L"<Item") == std::wstring::npos)
            return true;
        // Progress counts every Item line, including rows dropped as duplicates or unparsable.
        counter.At(read++);
        const pugi::xml_node item = ParseElementLine(line, document);
        if (item && std::string_view(item.name()) == "Item")
            readRow(item);
        return true;
    };

    bool loaded = false;
    try {
        loaded = ReadDataFile(name, zip, onLine);
        // The remaining batch is added even when reading failed, so rows read before a failure
        // stay in the store.
        AddLoadedRows(batch);
    } catch (const std::bad_alloc&) {
        loaded = false;
    }
    // The title is refreshed after either outcome; progress is marked done only on success.
    UpdateTitle(0);
    if (loaded)
        counter.Done();
    return loaded ? S_OK : E_FAIL;
}
