/*
 * Edits the editor's flat lists of schemes and result types. A new record gets a name that no
 * existing record holds, found by counting up from 1. A type's alias links it to the schemes whose
 * result names it, so renaming the type rewrites those results, and SchemesUsingType lists them.
 * The unique and URL flags are kept on one field of a type at most.
 */
#include "config/schemes/SchemesModel.h"

#include "foundation/FormatStringText.h"

#include <algorithm>
#include <iterator>

namespace {

template <class Records, class Project>
bool AnyHas(const Records& records, Project project, const std::wstring& value)
{
    return std::any_of(records.begin(), records.end(),
                       [&](const auto& record) { return project(record) == value; });
}

} // namespace

void SchemesModel::Append(SchemesModel other)
{
    std::move(other.schemes.begin(), other.schemes.end(), std::back_inserter(schemes));
    std::move(other.types.begin(), other.types.end(), std::back_inserter(types));
}

std::wstring SchemesModel::NewSchemeAlias(const std::wstring& typed) const
{
    const auto alias = [](const CP_SCHEME& scheme) { return scheme.alias; };
    std::wstring candidate = typed;
    // For example, if typed is "" and "Custom 1" is taken, the loop tries "Custom 1" and returns
    // "Custom 2"; a typed alias that is already taken is replaced the same way.
    for (int n = 1; candidate.empty() || AnyHas(schemes, alias, candidate); ++n)
        candidate = L"Custom " + std::to_wstring(n);
    return candidate;
}

std::size_t SchemesModel::AddScheme(const std::wstring& alias)
{
    CP_SCHEME scheme;
    scheme.alias = alias;
    scheme.name = alias;
    schemes.push_back(std::move(scheme));
    return schemes.size() - 1;
}

std::wstring SchemesModel::NewResultTypeTitle() const
{
    const auto window = [](const RS_VALUE& type) { return type.window; };
    // The loop has no bound, but it ends at the first title not in use, which takes at most
    // types.size() + 1 tries.
    for (int n = 1;; ++n) {
        std::wstring title = FormatStringText(L"New result type (%d)", {std::to_wstring(n)});
        if (!AnyHas(types, window, title))
            return title;
    }
}

std::size_t SchemesModel::AddResultType(const std::wstring& alias)
{
    RS_VALUE type;
    type.alias = alias;
    type.window = NewResultTypeTitle();
    types.push_back(std::move(type));
    return types.size() - 1;
}

std::vector<std::wstring> SchemesModel::SchemesUsingType(std::size_t type) const
{
    std::vector<std::wstring> users;
    for (const CP_SCHEME& scheme : schemes) {
        // at() throws std::out_of_range for a bad index; a scheme with an empty result never
        // counts as a user, even of a type whose alias is empty.
        if (!scheme.result.empty() && scheme.result == types.at(type).alias)
            users.push_back(scheme.alias);
    }
    return users;
}

void SchemesModel::RenameResultType(std::size_t type, const std::wstring& alias)
{
    const std::wstring old = types.at(type).alias;
    for (CP_SCHEME& scheme : schemes) {
        // An empty old alias is not followed, so schemes with no result are not given the new
        // alias.
        if (!old.empty() && scheme.result == old)
            scheme.result = alias;
    }
    types[type].alias = alias;
}

void SchemesModel::SetUniqueField(std::size_t type, std::size_t field, bool unique)
{
    std::vector<RS_FIELD>& fields = types.at(type).fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Setting visits every field; clearing touches only the given one.
        if (i != field && !unique)
            continue;
        const bool on = i == field && unique;
        // case survives only on the field made unique; for example, setting field 2 clears unique
        // and case on fields 0, 1 and 3, and keeps case on field 2 as it was.
        fields[i].caseSensitive = on && fields[i].caseSensitive;
        fields[i].unique = on;
    }
}

void SchemesModel::SetUrlField(std::size_t type, std::size_t field, bool isurl)
{
    std::vector<RS_FIELD>& fields = types.at(type).fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // As with unique: setting the flag clears it on every other field, and clearing it touches
        // only this field.
        if (i == field || isurl)
            fields[i].isurl = i == field && isurl;
    }
}

int StoredColumnWidth(int typed)
{
    // For example, 0 or -5 is stored as 10 and 1 stays 1; there is no upper limit.
    return typed < 1 ? 10 : typed;
}
