/*
 * Implements the registry: named objects sit in a map of owning pointers, and external libraries
 * sit in a cache keyed by file name. Every access takes m_cs. Removal swaps entries out under the
 * lock and destroys them after it is released. The destructor releases the objects first, then
 * closes the libraries.
 */
#include "engine/CZelkManagerBase.h"

#include "processing/CZelkParserBase.h"
#include "engine/ParserLibraryFile.h"
#include "foundation/TextCodec.h"

#include <algorithm>


CZelkManagerBase theZelkManager;

CZelkManagerBase::CZelkManagerBase(std::wstring parsersFolder)
    : m_parsersFolder(std::move(parsersFolder))
{
}

CZelkManagerBase::~CZelkManagerBase()
{
    DeleteAll();
    FreeParserDlls();
}

bool CZelkManagerBase::RegisterObject(CZelkClassBase* object)
{
    if (!object || object->GetName().empty())
        return false;
    std::scoped_lock lock(m_cs);
    // try_emplace leaves an existing entry alone, so a duplicate name answers false and Register
    // leaves the object with its caller.
    return m_objects.try_emplace(object->GetName(), object).second;
}

CZelkClassBase* CZelkManagerBase::FindObject(const std::wstring& name) const
{
    std::scoped_lock lock(m_cs);
    const auto found = m_objects.find(name);
    return found == m_objects.end() ? nullptr : found->second.get();
}

std::vector<std::wstring> CZelkManagerBase::GetParserNames() const
{
    std::vector<std::wstring> names;
    {
        std::scoped_lock lock(m_cs);
        for (const auto& [name, object] : m_objects)
            if (dynamic_cast<const CZelkParserBase*>(object.get()))
                names.push_back(name);
    }
    // Sorted after the lock is released, on the local copy.
    std::sort(names.begin(), names.end());
    return names;
}

void CZelkManagerBase::Unregister(const std::wstring& name)
{
    ObjectPtr gone;
    {
        std::scoped_lock lock(m_cs);
        const auto found = m_objects.find(name);
        if (found == m_objects.end())
            return;
        gone = std::move(found->second);
        m_objects.erase(found);
    }
    // Released outside the lock: a dying object may still look others up.
}

void CZelkManagerBase::DeleteAll()
{
    // Swapping empties the registry under the lock; the objects die when this map leaves scope,
    // outside the lock, as in Unregister.
    std::unordered_map<std::wstring, ObjectPtr> gone;
    {
        std::scoped_lock lock(m_cs);
        gone.swap(m_objects);
    }
}

const std::wstring& CZelkManagerBase::ParsersFolder()
{
    // Resolved on first use and kept; the only caller, GetParserDll, holds m_cs here.
    if (m_parsersFolder.empty())
        m_parsersFolder = ParserLibraryFolder();
    return m_parsersFolder;
}

bool CZelkManagerBase::GetParserDll(const std::wstring& fileName, PARSER_DLL& record)
{
    std::scoped_lock lock(m_cs);
    if (const auto found = m_libraries.find(fileName); found != m_libraries.end()) {
        record = found->second;
        return true;
    }
    // A failed load is not cached, so each later call tries to open the library again.
    if (!OpenParserLibrary(ParsersFolder(), fileName, record))
        return false;
    m_libraries.emplace(fileName, record);
    return true;
}

std::int32_t CZelkManagerBase::CallExternalParser(const std::wstring& functionName,
                                                  const std::wstring& fileName,
                                                  ZelkExternalTable** table)
{
    PARSER_DLL library;
    if (!GetParserDll(fileName, library) || !library.getExternalParser)
        return 0;
    // A cached library stays loaded until the registry goes, so it is called
    // without the lock.
    const std::u16string name = ToUtf16(functionName);
    // The name goes as UTF-16 with its length in code units.
    return library.getExternalParser(name.c_str(), name.size(), table);
}

void CZelkManagerBase::FreeParserDlls()
{
    std::map<std::wstring, PARSER_DLL> gone;
    {
        std::scoped_lock lock(m_cs);
        // Swapped out under the lock, then closed outside it.
        gone.swap(m_libraries);
    }
    for (auto& [name, library] : gone)
        CloseParserLibrary(library);
}
