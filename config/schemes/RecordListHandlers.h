#pragma once
// The usual handlers of a record list whose records are a vector the editor
// looks up at each use (null: no records to change, so nothing changes).
// The records change by index with the rows; renaming sets the record's name.
#include "config/CRecordList.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

template <class Record>
CRecordList::Handlers RecordListHandlers(std::function<std::vector<Record>*()> records,
                                         std::wstring Record::*name,
                                         std::function<void(int)> select)
{
    CRecordList::Handlers handlers;
    handlers.add = [records, name](const std::wstring& label) {
        std::vector<Record>* list = records();
        if (!list)
            return false;
        Record record;
        record.*name = label;
        list->push_back(std::move(record));
        return true;
    };
    handlers.remove = [records](std::size_t index) {
        std::vector<Record>* list = records();
        if (!list || index >= list->size())
            return false;
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    };
    handlers.rename = [records, name](std::size_t index, const std::wstring& label) {
        if (std::vector<Record>* list = records(); list && index < list->size())
            (*list)[index].*name = label;
    };
    handlers.swap = [records](std::size_t first, std::size_t second) {
        if (std::vector<Record>* list = records(); list && second < list->size())
            std::swap((*list)[first], (*list)[second]);
    };
    handlers.select = std::move(select);
    return handlers;
}

// The labels of records, by their names.
template <class Record>
std::vector<std::wstring> RecordLabels(const std::vector<Record>* records,
                                       std::wstring Record::*name)
{
    std::vector<std::wstring> labels;
    if (records) {
        for (const Record& record : *records)
            labels.push_back(record.*name);
    }
    return labels;
}

// The record of the list's selected row; null when none is selected.
template <class Record>
Record* SelectedRecord(std::vector<Record>* records, const CRecordList* list)
{
    const int index = list ? list->GetSelection() : -1;
    return records && index >= 0 && static_cast<std::size_t>(index) < records->size()
               ? &(*records)[static_cast<std::size_t>(index)]
               : nullptr;
}
