/*
 * Reads an engine XML or KVT file into a separate CSearchEngines and hands its engines to the
 * working list only after the whole read succeeded. Saving serialises the list and writes it to
 * one fixed file in the user data folder.
 */
#include "config/searchengines/EngineListFiles.h"

#include "filters/CSearchEngines.h"
#include "foundation/FormatStringText.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"

namespace {

void TakeOver(CSearchEngines& list, const CSearchEngines& read)
{
    // The engines are copied out of the temporary list before FillGroups(true) runs on the working
    // list.
    list.SetEngines(*read.GetEngines());
    list.FillGroups(true);
}

} // namespace

bool OpenEngineFile(CSearchEngines& list, const std::wstring& path, std::wstring& failure)
{
    std::string bytes;
    CSearchEngines read;
    if (!ReadFileBytes(path, bytes) || !read.LoadXml(bytes)) {
        failure = FormatStringText(L"The file \"%1\" cannot be read as a list of search engines.",
                                   {path});
        return false;
    }
    TakeOver(list, read);
    return true;
}

bool ImportKvtFile(CSearchEngines& list, const std::wstring& path, std::wstring& failure)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        failure = FormatStringText(L"The file \"%1\" cannot be read.", {path});
        return false;
    }
    CSearchEngines read;
    int block = 0, line = 0;
    // On failure ImportFromText fills in the engine block and line, which the message names.
    if (!read.ImportFromText(bytes, &block, &line)) {
        failure = FormatStringText(
            L"The file \"%1\" cannot be imported: line %2 (engine %3) is not valid.",
            {path, std::to_wstring(line), std::to_wstring(block)});
        return false;
    }
    TakeOver(list, read);
    return true;
}

std::wstring SaveWorkingList(const CSearchEngines& list)
{
    std::string xml;
    const std::wstring path = UserDataFolder() + L"NewConfig.xml";
    // A failed serialisation and a failed write both yield an empty path.
    if (!list.SaveXmlString(xml) || !WriteFileAtomically(path, xml))
        return {};
    return path;
}
