#pragma once
// What the scheme editor edits: its schemes and result types in list order,
// each marked for the "Global" document (applied to the engine) or the
// "Custom" one (kept for the user). No toolkit; the pages hold positions in
// these lists and change records only through them, by index, on the UI
// thread.
#include "config/schemes/CP_SCHEME.h"
#include "config/schemes/RS_VALUE.h"

#include <cstddef>
#include <string>
#include <vector>

struct SchemesModel
{
    std::vector<CP_SCHEME> schemes;
    std::vector<RS_VALUE> types;

    bool operator==(const SchemesModel&) const = default;

    // Appends other's schemes and types after these.
    void Append(SchemesModel other);

    // The alias "New scheme" gives: typed when it is not empty and no
    // scheme has it, else the first of "Custom 1", "Custom 2", ... that no
    // scheme has.
    std::wstring NewSchemeAlias(const std::wstring& typed) const;
    // Appends a non-global scheme of that alias and name, every switch off.
    std::size_t AddScheme(const std::wstring& alias);

    // "New result type (n)" with the lowest n no type's title holds.
    std::wstring NewResultTypeTitle() const;
    // Appends a non-global type with that alias, a new title and no fields.
    std::size_t AddResultType(const std::wstring& alias);
    // The aliases of the schemes whose result is the type at index; a type
    // with users is not deleted.
    std::vector<std::wstring> SchemesUsingType(std::size_t type) const;
    // A new alias for the type; the schemes that used the old one follow it.
    void RenameResultType(std::size_t type, const std::wstring& alias);

    // The unique and URL flags are each held by one field of a type at most:
    // setting one on a field clears it on the others. Clearing unique clears
    // "case" too, which only a unique field may have.
    void SetUniqueField(std::size_t type, std::size_t field, bool unique);
    void SetUrlField(std::size_t type, std::size_t field, bool isurl);
};

// The stored column width of a typed one: below 1 becomes 10.
int StoredColumnWidth(int typed);
