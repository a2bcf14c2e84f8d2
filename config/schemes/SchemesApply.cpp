/*
 * Moves the editor's schemes documents between the running core and the cache folder.
 * OpenEditorSchemes reads the saved Global document, or falls back to the core's text, then
 * appends the saved Custom document's records to the same model. ApplySchemesModel writes both
 * documents from the model and passes the Global one through the check and the engine's loader. It
 * saves both files whether or not the loader took it.
 */
#include "config/schemes/SchemesApply.h"

#include "config/schemes/SchemesCheck.h"
#include "config/schemes/SchemesXml.h"
#include "engine/CZelkMainCore.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"
#include "processing/SchemesLoader.h"

#include <sys/stat.h>

namespace {

constexpr wchar_t kGlobalFile[] = L"schemes_new.xml";
constexpr wchar_t kCustomFile[] = L"schemes_custom.xml";

bool FileExists(const std::wstring& path)
{
    // Only whether stat succeeds matters; the path is converted to UTF-8 for the call.
    struct stat info {};
    return stat(ToUtf8(path).c_str(), &info) == 0;
}

void WriteDocument(const wchar_t* name, const std::wstring& text,
                   std::vector<std::wstring>& unwritten)
{
    const std::wstring path = SchemesCacheFile(name);
    // A failed write is recorded by its path instead of stopping, so the second document is still
    // written.
    if (!WriteFileAtomically(path, ToUtf8(text)))
        unwritten.push_back(path);
}

} // namespace

std::wstring SchemesCacheFile(const wchar_t* name)
{
    const std::wstring folder = UserDataFolder() + L"Cache/";
    // CreatePrivateFolder is called on every lookup, so the folder is in place before any read or
    // write of the path.
    CreatePrivateFolder(folder);
    return folder + name;
}

EDITOR_SCHEMES OpenEditorSchemes(const CZelkMainCore* core)
{
    EDITOR_SCHEMES opened;
    std::wstring failure;
    opened.globalText = ReadUtf8TextFile(SchemesCacheFile(kGlobalFile));
    std::optional<SchemesModel> global;
    // An empty or missing file leaves global unset, and so does a text that fails to parse; either
    // way the core's text is tried next.
    if (!opened.globalText.empty())
        global = ReadSchemesXml(opened.globalText, true, failure);
    if (!global) {
        opened.globalText = core ? core->GetSchemesXml() : std::wstring();
        global = ReadSchemesXml(opened.globalText, true, failure);
    }
    // When neither text reads as a Global document, model stays empty and the custom records are
    // appended to an empty model.
    if (global)
        opened.model = std::move(*global);

    opened.customText = ReadUtf8TextFile(SchemesCacheFile(kCustomFile));
    // A custom text that does not read is cleared, so the returned customText matches what was
    // merged.
    if (std::optional<SchemesModel> custom = ReadSchemesXml(opened.customText, false, failure))
        opened.model.Append(std::move(*custom));
    else
        opened.customText.clear();
    return opened;
}

SCHEMES_APPLIED ApplySchemesModel(const SchemesModel& model, CZelkMainCore* core)
{
    SCHEMES_APPLIED applied;
    applied.globalText = WriteSchemesXml(model, true);
    applied.customText = WriteSchemesXml(model, false);
    // The loader runs only after the editor's own check passes; refusal holds the first fault from
    // either, and it is cleared when both accept.
    if (CheckSchemesModel(model, true, applied.refusal) &&
        LoadAllSchemes(applied.globalText, &applied.refusal)) {
        applied.refusal.clear();
        if (core)
            core->SetSchemesXml(applied.globalText);
    }
    WriteDocument(kGlobalFile, applied.globalText, applied.unwritten);
    WriteDocument(kCustomFile, applied.customText, applied.unwritten);
    return applied;
}

bool BackUpSchemesFile()
{
    const std::wstring source = SchemesCacheFile(L"schemes.xml");
    // With no schemes.xml there is nothing to back up, and that counts as success.
    if (!FileExists(source))
        return true;
    std::string bytes;
    return ReadFileBytes(source, bytes) && WriteFileAtomically(SchemesCacheFile(L"schemes.bak"), bytes);
}
