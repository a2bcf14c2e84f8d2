#pragma once
// Base of the named filters: link filters (may a found link enter the queue),
// document filters (look at a downloaded document before the parsers run) and
// result filters (look at a found result before it is stored). A filter is
// attached only in the role whose operation it overrides; the base answers
// below make an unattached role harmless where it is asked. Objects are
// registered by name and deleted through Release.
//
// Threads: called from the download manager, the download slots, the parsing
// workers and the core at once. The base holds no state and takes no lock; a
// filter with state guards it with its own CSectionDebug for the whole of
// each operation.
#include "engine/ZK_JOB.h"
#include "foundation/CZelkClassBase.h"

#include <cstdint>
#include <string>
#include <vector>

class CZelkFilterBase : public CZelkClassBase
{
public:
    // The queue's link check asks with a new job; false refuses the link.
    // Base: accept.
    virtual bool AcceptJob(const ZK_JOB& job);
    // A parsing worker asks before any parser runs; the filter may clear
    // either flag. False ends the document's processing. Base: go on.
    virtual bool CheckDocument(const std::wstring& document, const ZK_JOB& job,
                               bool& addResults, bool& addLinks);
    // A result store asks with the page id (the job id), the row's fields and
    // the index of its link field; true drops the row. Base: keep.
    virtual bool RejectResult(std::uint32_t pageId, const std::vector<std::wstring>& fields,
                              int linkField);
    // A parser asks with a found result and the link base of its page (empty:
    // the job's URL); the filter may replace field texts. False drops the
    // result. Base: drop.
    virtual bool AcceptResult(const std::wstring& document, const ZK_JOB& job,
                              const std::wstring& linkBase, std::vector<std::wstring>& fields);
    // Reads the filter's keys from the settings stores; before a run and when
    // the filter is attached. Base: nothing.
    virtual void LoadSettings();

protected:
    explicit CZelkFilterBase(std::wstring name = {}) : CZelkClassBase(std::move(name)) {}
};
