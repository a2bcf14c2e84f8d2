/*
 * Turns the project setting "ExcludeBatch" into a list of earlier projects and reads each one's
 * queue file into the new queue. ReadExcludeBatch splits the text into lines, keeps the path
 * before the TAB and hands the words after it to ReadSwitches. LoadBatchQueue reads one source,
 * opening the ".zelkz" archive first when the path names one. LoadExcludeBatch drives both in
 * order and puts each file, and each failure, on the status line.
 */
#include "engine/LoadExcludeBatch.h"

#include "engine/CZelkQueueBase.h"
#include "foundation/CFilePath.h"
#include "foundation/CZipContainer.h"
#include "foundation/GlobalSettings.h"
#include "foundation/StringResources.h"
#include "platform/Locale.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr wchar_t kQueueFileName[] = L"Queue.data.xml";
constexpr unsigned kProjectUnreadable = 473;
constexpr wchar_t kProjectUnreadableText[] = L"ERROR: Project file(s) corrupted or cannot be found.";

QueueLoadSwitches ReadSwitches(std::wstring_view words)
{
    QueueLoadSwitches switches;
    std::size_t start = 0;
    // The test is "<=" so the text after a trailing comma, or an empty list, still gives one empty
    // word; it matches nothing. For "EP,EF": end 2 gives "EP" and start 3, end 5 gives "EF" and
    // start 6, which is past 5, so the loop ends.
    while (start <= words.size()) {
        const std::size_t end = std::min(words.find(L',', start), words.size());
        // Trimmed, so a line that ended in CR LF still names its last word.
        const std::wstring word = platform::Trim(words.substr(start, end - start));
        if (word == L"EP")
            switches.excludeProcessed = true;
        else if (word == L"EF")
            switches.excludeFailed = true;
        else if (word == L"INP")
            switches.dropNotProcessed = false;
        else if (word == L"ENP")
            switches.excludeNotProcessed = true;
        start = end + 1;
    }
    return switches;
}

} // namespace

std::vector<ExcludeBatchSource> ReadExcludeBatch(const std::wstring& text)
{
    std::vector<ExcludeBatchSource> sources;
    std::size_t start = 0;
    // A last line without a newline is still read, and a newline at the very end adds no empty
    // line.
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(L'\n', start), text.size());
        const std::wstring_view line = std::wstring_view(text).substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find(L'\t');
        // A TAB at position 0 means the path is empty, so the line is passed over like one with no
        // TAB.
        if (tab == std::wstring_view::npos || tab == 0)
            continue;
        ExcludeBatchSource source;
        source.projectPath = line.substr(0, tab);
        const CFilePath path(source.projectPath);
        source.archive = path.IsExtensionEqual(L"zelkz");
        // The same queue-file path serves both kinds of project; for an archive it is read
        // together with the open zip.
        source.queueFile = path.GetFolder() + path.GetTitle() + L"/" + kQueueFileName;
        source.switches = ReadSwitches(line.substr(tab + 1));
        sources.push_back(std::move(source));
    }
    return sources;
}

bool LoadBatchQueue(CZelkQueueBase& queue, const ExcludeBatchSource& source,
                    CSaveProgress* progress)
{
    QueueLoadSwitches switches = source.switches;
    // Kept items are always reset, whatever the line's words say.
    switches.resetKept = true;
    if (!source.archive)
        return queue.LoadQueue(source.queueFile, progress, nullptr, switches);
    CZipContainer zip;
    if (!zip.Open(source.projectPath))
        return false;
    const bool loaded = queue.LoadQueue(source.queueFile, progress, &zip, switches);
    // The archive is closed after the load in both outcomes.
    zip.Close(!loaded);
    return loaded;
}

void LoadExcludeBatch(CZelkQueueBase& queue, CSaveProgress* progress,
                      const BatchStatusLine& status)
{
    for (const ExcludeBatchSource& source :
         ReadExcludeBatch(theProjectSettings.GetString(L"ExcludeBatch"))) {
        if (status)
            status(source.queueFile);
        // One that cannot be read is passed over.
        if (!LoadBatchQueue(queue, source, progress) && status)
            status(LoadStringOr(kProjectUnreadable, kProjectUnreadableText) + L" " +
                   source.projectPath);
    }
}
