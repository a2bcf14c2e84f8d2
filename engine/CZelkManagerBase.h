#pragma once
// The registry of the engine's named objects: schemes, key formulas, filters,
// parsers and result stores, each filed under its CZelkClassBase name (the
// names the schemes file, the project settings and the built-in filters use).
// The registry owns what it holds and releases it at the end. It also keeps
// the external parser libraries that scheme steps name, loaded on first use
// and closed when the registry goes.
//
// Threads: registering, removing and lookups may come from any thread; each
// takes "CZelkManagerBase::m_cs". A pointer from Lookup stays valid until its
// name is unregistered or DeleteAll runs, which happens only while no run is
// active (schemes reloaded, exit).
//
// Lookups are typed: asking for a result store under the name of a formula
// finds nothing, so an alias in data can never hand one kind of object to a
// caller that expects another.
#include "engine/PARSER_DLL.h"
#include "foundation/CSectionDebug.h"
#include "foundation/CZelkClassBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CZelkManagerBase
{
public:
    // parsersFolder: where external libraries are loaded from; empty means
    // "parsers/" in the per-user data folder.
    explicit CZelkManagerBase(std::wstring parsersFolder = {});
    ~CZelkManagerBase();
    CZelkManagerBase(const CZelkManagerBase&) = delete;
    CZelkManagerBase& operator=(const CZelkManagerBase&) = delete;

    // Takes the object when its name is not empty and not yet registered
    // (object is then null); otherwise false and the object stays with the
    // caller.
    template <typename T>
    bool Register(std::unique_ptr<T, ZelkRelease>& object)
    {
        if (!RegisterObject(object.get()))
            return false;
        object.release(); // now held by the registry
        return true;
    }

    // The object filed under name when it is a T (case-sensitive name).
    template <typename T = CZelkClassBase>
    bool Lookup(const std::wstring& name, T*& object) const
    {
        object = dynamic_cast<T*>(FindObject(name));
        return object != nullptr;
    }

    // The names of the registered parsers (schemes), sorted.
    std::vector<std::wstring> GetParserNames() const;

    // Releases the object filed under name, if any.
    void Unregister(const std::wstring& name);
    // Releases every registered object.
    void DeleteAll();

    // The cached record of the library, loading it on first use (a bare name
    // matching [A-Za-z0-9_.-]+\.so from the parsers folder). Names are kept as
    // given: file names differ by case on this system.
    bool GetParserDll(const std::wstring& fileName, PARSER_DLL& record);
    // Calls the library's "GetExternalParser" with the function name and the
    // step's table; its answer, or 0 when the library cannot be used.
    std::int32_t CallExternalParser(const std::wstring& functionName, const std::wstring& fileName,
                                    ZelkExternalTable** table);
    // Closes every cached library.
    void FreeParserDlls();

private:
    using ObjectPtr = std::unique_ptr<CZelkClassBase, ZelkRelease>;

    bool RegisterObject(CZelkClassBase* object);
    CZelkClassBase* FindObject(const std::wstring& name) const;
    const std::wstring& ParsersFolder();

    mutable CSectionDebug m_cs{L"CZelkManagerBase::m_cs"};
    std::unordered_map<std::wstring, ObjectPtr> m_objects;
    std::map<std::wstring, PARSER_DLL> m_libraries;
    std::wstring m_parsersFolder;
};

// The program's one registry.
extern CZelkManagerBase theZelkManager;
