// CZelkQueueBase's queue file: "Queue.data.xml", one element a line.
//   <?xml version="1.0" encoding="UTF-8"?>
//   <QUEUE>
//   <Info CompactMode="1" count="items + deleted ids"/>
//   <Item url=".." ... CompactMode="1"/>     one per item, in order of entry
//   <Del id=".." CompactMode="1"/>          one per deleted id
//   </QUEUE>
// Numbers are signed 32-bit decimals; lines end with LF.
#include "engine/CZelkQueueBase.h"
#include "engine/UrlSchemeClass.h"

#include "foundation/DataFileLines.h"
#include "foundation/ProgressCounter.h"
#include "foundation/TextCodec.h"
#include "platform/Locale.h"

#include <pugixml.hpp>

#include <new>

namespace {

// Each batch's text is also written out before the next batch is copied, so at most about 1024
// item lines are held in memory at once.
constexpr std::size_t kBatch = 1024; // items copied under one hold of the locks

// Stores the field as a signed 32-bit value. Reading goes through long long and keeps the low 32
// bits, so both "-1" and "4294967295" give all bits set, and a missing attribute reads as 0.
template <class T>
void ExchangeNumber(T& field, pugi::xml_node node, const char* name, bool storing)
{
    if (storing)
        node.append_attribute(name).set_value(static_cast<int>(static_cast<std::int32_t>(field)));
    else // signed or unsigned, the same 32 bits
        field = static_cast<T>(static_cast<std::uint32_t>(node.attribute(name).as_llong(0)));
}

// Text is saved as UTF-8 and decoded again on load; a missing attribute reads as empty.
void ExchangeText(std::wstring& field, pugi::xml_node node, const char* name, bool storing)
{
    if (storing)
        node.append_attribute(name).set_value(ToUtf8(field).c_str());
    else
        field = FromUtf8(node.attribute(name).value());
}

// Compares only the line's first prefix.size() characters, ignoring case.
bool HasPrefixNoCase(const std::wstring& line, std::wstring_view prefix)
{
    return platform::EqualsNoCase(std::wstring_view(line).substr(0, prefix.size()), prefix);
}

// The status a stored item is saved with: waiting and in work as they are,
// every other item done (a failed one keeps its negative code).
int SavedStatus(const ZK_JOB& job)
{
    return job.stat == JS_WAITING || job.stat == JS_IN_WORK ? job.stat : JS_DONE;
}

// A done item with a negative code counts as failed, which matches how SavedStatus stores
// failures.
bool IsFailed(int status, HRESULT code)
{
    return status == JS_FAILED || (status == JS_DONE && code < 0);
}

// Only local-file and pseudo-URL addresses depend on the switches; every other class of address
// loads as it is.
bool IsTrusted(const std::wstring& url, const QueueLoadSwitches& switches)
{
    switch (ClassOf(url)) {
    case SchemeClass::LocalFile:
        return switches.localFilesTrusted;
    case SchemeClass::Pseudo:
        return switches.pseudoUrlsTrusted;
    default:
        return true;
    }
}

// Keeps the URL, the ids, the domain, the code and the text fields; clears the parent, the depths
// and the counts.
void ResetForNewProject(ZK_JOB& job)
{
    job.parent = 0;
    job.dom_dp = 0;
    job.deep = 0;
    job.i_lnk = job.i_ulnk = job.i_res = job.i_ures = 0;
    job.stat = JS_WAITING;
}

} // namespace

// One routine serves both directions, so saved and loaded attribute names always match; the
// CompactMode marker is written but never read back.
void CZelkQueueBase::ExchangeItem(ZK_JOB& item, const pugi::xml_node& node, bool storing)
{
    ExchangeText(item.url, node, "url", storing);
    ExchangeText(item.ref, node, "ref", storing);
    ExchangeText(item.lang, node, "lang", storing);
    ExchangeText(item.mime, node, "mime", storing);
    ExchangeNumber(item.sz, node, "sz", storing);
    ExchangeNumber(item.stat, node, "stat", storing);
    ExchangeNumber(item.deep, node, "deep", storing);
    ExchangeNumber(item.parent, node, "parent", storing);
    ExchangeNumber(item.dom, node, "dom", storing);
    ExchangeNumber(item.id, node, "id", storing);
    ExchangeNumber(item.dom_id, node, "dom_id", storing);
    ExchangeNumber(item.dom_dp, node, "dom_dp", storing);
    ExchangeNumber(item.retr, node, "retr", storing);
    ExchangeNumber(item.err, node, "err", storing);
    ExchangeNumber(item.i_lnk, node, "i_lnk", storing);
    ExchangeNumber(item.i_ulnk, node, "i_ulnk", storing);
    ExchangeNumber(item.i_res, node, "i_res", storing);
    ExchangeNumber(item.i_ures, node, "i_ures", storing);
    ExchangeNumber(item.cp, node, "cp", storing);
    if (storing)
        pugi::xml_node(node).append_attribute("CompactMode").set_value(1);
}

bool CZelkQueueBase::SaveQueue(const std::wstring& name, CSaveProgress* progress,
                               CZipContainer* zip)
{
    std::vector<std::uint32_t> ids, deleted;
    try {
        // The ids are copied under the queue's locks; running out of memory fails the save before
        // WriteDataFile is called.
        CopyIds(ids, deleted);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::size_t total = ids.size() + deleted.size();
    ProgressCounter counter(progress, total);
    const auto produce = [&](const DataFileWrite& write) {
        // The Info count adds deleted ids to items, which matches both the number of progress
        // steps here and the element lines LoadQueue expects.
        std::string block = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUEUE>\n"
                            "<Info CompactMode=\"1\" count=\"" +
                            std::to_string(total) + "\"/>\n";
        std::vector<ZK_JOB> batch;
        pugi::xml_document document;
        std::size_t done = 0;
        for (std::size_t from = 0; from < ids.size(); from += kBatch) {
            CopyItems(ids, from, kBatch, batch);
            for (ZK_JOB& job : batch) {
                counter.At(done++);
                if (counter.Cancelled())
                    return false;
                // Statuses other than waiting and in work are saved as done, and the error code
                // keeps failures apart.
                job.stat = SavedStatus(job);
                // One document is reused and emptied for each item, so only one element at a time
                // is built.
                document.reset();
                pugi::xml_node item = document.append_child("Item");
                ExchangeItem(job, item, true);
                block += FormatElementLine(item);
                block += '\n';
            }
            if (!write(block))
                return false;
            block.clear();
        }
        for (std::uint32_t id : deleted) {
            counter.At(done++);
            if (counter.Cancelled())
                return false;
            block += "<Del id=\"" + std::to_string(static_cast<std::int32_t>(id)) +
                     "\" CompactMode=\"1\"/>\n";
        }
        block += "</QUEUE>\n";
        // The closing tag goes out with the deleted ids in one final write.
        return write(block);
    };
    bool saved = false;
    try {
        saved = WriteDataFile(name, zip, produce);
    } catch (const std::bad_alloc&) {
        saved = false;
    }
    // Progress is completed only on success; a cancel makes produce return false.
    if (saved)
        counter.Done();
    return saved;
}

bool CZelkQueueBase::LoadQueue(const std::wstring& name, CSaveProgress* progress,
                               CZipContainer* zip, const QueueLoadSwitches& switches)
{
    enum class Stage
    {
        kRoot,
        kInfo,
        kBody
    } stage = Stage::kRoot;
    std::uint64_t count = 0;
    std::uint64_t read = 0;
    ProgressCounter counter(progress, 0);
    pugi::xml_document document;

    const auto loadItem = [&](const pugi::xml_node& node) {
        auto job = std::make_unique<ZK_JOB>();
        ExchangeItem(*job, node, false);
        // An item saved without an id gets one from its URL.
        if (job->id == 0)
            job->id = GetUrlId(job->url);
        int status = job->stat;
        if (status == JS_IN_WORK) { // its work was lost with the old run
            status = JS_WAITING;
            job->err = 0;
        }
        // An untrusted waiting item is kept as failed with access denied instead of being fetched;
        // done items are not checked.
        if (status == JS_WAITING && !IsTrusted(job->url, switches)) {
            status = JS_FAILED;
            job->err = E_ACCESSDENIED;
        }
        // The first rule that applies decides: excluded ids become deleted
        // ids, dropped items are left out.
        const bool done = status == JS_DONE;
        if (switches.excludeFailed && IsFailed(status, job->err)) {
            InsertLoadedDeletedId(job->id);
            return;
        }
        if (switches.excludeProcessed && done) {
            InsertLoadedDeletedId(job->id);
            return;
        }
        // Unlike an excluded item, a dropped item leaves no deleted id behind.
        if (switches.dropProcessed && done)
            return;
        if (switches.excludeNotProcessed && !done) {
            InsertLoadedDeletedId(job->id);
            return;
        }
        if (switches.dropNotProcessed && !done)
            return;
        // resetKept turns every kept item into a fresh waiting item at depth 0 with no parent.
        if (switches.resetKept) {
            ResetForNewProject(*job);
            status = JS_WAITING;
        }
        InsertLoadedItem(job, status);
    };

    const auto onLine = [&](const std::wstring& line) {
        switch (stage) {
        case Stage::kRoot:
            // Lines before <QUEUE>, such as the XML declaration, are passed over.
            if (HasPrefixNoCase(line, L"<QUEUE>"))
                stage = Stage::kInfo;
            return true;
        case Stage::kInfo:
            if (HasPrefixNoCase(line, L"<Info")) {
                if (pugi::xml_node info = ParseElementLine(line, document)) {
                    const long long value = info.attribute("count").as_llong(0);
                    // A missing, zero or negative count means an empty queue.
                    count = value > 0 ? static_cast<std::uint64_t>(value) : 0;
                    counter = ProgressCounter(progress, count);
                    stage = Stage::kBody;
                    return count > 0; // an empty queue: nothing more to read
                }
            }
            return true;
        case Stage::kBody:
            break;
        }
        const bool isItem = HasPrefixNoCase(line, L"<Item");
        // Only <Item> lines and, unless itemsOnly is set, <Del> lines are read; the <Del test is
        // case-sensitive, unlike the <Item test.
        if (!isItem && (switches.itemsOnly || line.rfind(L"<Del", 0) != 0))
            return true;
        counter.At(read);
        pugi::xml_node node = ParseElementLine(line, document);
        // A line that does not parse is skipped and does not advance read.
        if (!node)
            return true;
        ++read;
        // A <Del> line without an id attribute inserts id 0.
        if (isItem)
            loadItem(node);
        else
            InsertLoadedDeletedId(static_cast<std::uint32_t>(node.attribute("id").as_llong(0)));
        return true;
    };

    bool loaded = false;
    try {
        // A file read to its end without reaching the Info line still fails the load.
        loaded = ReadDataFile(name, zip, onLine) && stage == Stage::kBody;
    } catch (const std::bad_alloc&) {
        loaded = false;
    }
    // AfterLoad also runs after a failed load, over whatever items were inserted before the
    // failure.
    AfterLoad();
    if (loaded)
        counter.Done();
    return loaded;
}
