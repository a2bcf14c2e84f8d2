/*
 * Carries line-based data files to and from a plain file or a ZIP entry, and turns one XML element
 * into one line and back. Writing hands produce a write callback bound either to the open ZIP
 * entry or to an atomic file sink, so produce never knows where its bytes go. Reading opens the
 * source as UTF-8 text and feeds each line to onLine until it declines or input ends, then reports
 * only read errors.
 */
#include "foundation/DataFileLines.h"

#include "foundation/CFilePath.h"
#include "foundation/CStdioFileEx.h"
#include "foundation/CZipContainer.h"
#include "foundation/MarkupEscape.h"
#include "foundation/TextFiles.h"

namespace {

bool WriteZipEntry(const std::wstring& name, CZipContainer& zip,
                   const std::function<bool(const DataFileWrite&)>& produce)
{
    // The entry opens before produce runs, so a failure here means produce is never called.
    if (!zip.AddEntry(name, false))
        return false;
    // Empty pieces count as written without touching the entry, so produce may hand empty views
    // freely.
    const bool written = produce(
        [&zip](std::string_view bytes) { return bytes.empty() || zip.WriteStringA(bytes); });
    // CloseEntry sits left of the &&, so it runs even after produce failed, and it is told whether
    // produce failed; the result is true only when both writing and closing succeeded.
    return zip.CloseEntry(!written) && written;
}

} // namespace

bool WriteDataFile(const std::wstring& name, CZipContainer* zip,
                   const std::function<bool(const DataFileWrite&)>& produce)
{
    if (name.empty())
        return false;
    if (zip)
        return WriteZipEntry(name, *zip, produce);
    // CreateFolder answers 0 on success; any other value stops before a file is attempted.
    if (CFilePath(name).CreateFolder() != 0)
        return false;
    return WriteFileAtomically(name, [&produce](AtomicFileSink& sink) {
        return produce([&sink](std::string_view bytes) { return sink.Write(bytes); });
    });
}

bool ReadDataFile(const std::wstring& name, CZipContainer* zip,
                  const std::function<bool(const std::wstring&)>& onLine)
{
    if (name.empty())
        return false;
    std::wstring line;
    if (zip) {
        if (!zip->OpenEntry(name))
            return false;
        // All per-line work happens in onLine; its false answer ends reading early, which is not
        // treated as a failure.
        while (zip->ReadString(line) && onLine(line)) {
        }
        // Only the read error decides the result, so stopping early through onLine still returns
        // true.
        const bool failed = zip->HasReadError();
        zip->CloseEntry(failed);
        return !failed;
    }
    CStdioFileEx file;
    file.SetCodePage(CStdioFileEx::kCodePageUtf8);
    if (!file.Open(name, CStdioFileEx::modeRead | CStdioFileEx::typeText))
        return false;
    while (file.ReadString(line) && onLine(line)) {
    }
    return !file.HasError();
}

std::string FormatElementLine(const pugi::xml_node& element)
{
    std::string line = "<";
    line += element.name();
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        line += ' ';
        line += attribute.name();
        line += "=\"";
        // Control characters become references, so the parser gives back TAB, CR and LF as they
        // were instead of folding them.
        line += EscapeMarkup(attribute.value(), kEscapeControls);
        line += '"';
    }
    line += "/>";
    return line;
}

pugi::xml_node ParseElementLine(std::wstring_view line, pugi::xml_document& document)
{
    // Escapes only: no whitespace folding, so references to TAB, CR and LF
    // in values keep those characters.
    const pugi::xml_parse_result parsed = document.load_buffer(
        line.data(), line.size() * sizeof(wchar_t), pugi::parse_escapes, pugi::encoding_wchar);
    // A failed parse yields a null node; on success the first child is the line's element.
    return parsed ? document.first_child() : pugi::xml_node();
}
