/*
 * Keeps the program's search-engine list as an immutable shared vector, which edits replace whole
 * under m_lock, and also keeps the group names offered for engines. Readers call GetEngines for a
 * snapshot and keep using it while later edits publish new lists through Publish. RemoveById and
 * AddNewEngine copy, change and publish the list while holding m_lock, and Publish takes the lock
 * again, so it has to admit the same thread twice. The XML side maps each engine field to an
 * attribute through two tables. Reading and writing both go through ExchangeEngine, which also
 * recomputes the exclusion key that IsSearchEngineUrl compares.
 */
#include "filters/CSearchEngines.h"

#include "filters/SearchEngineGroups.h"
#include "foundation/DomainHash.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <mutex>
#include <sstream>

CSearchEngines theSearchEngines;

namespace {

// Pairs an XML attribute name with the engine field it holds, so a single loop can read or write
// every field.
struct NUMBER_FIELD
{
    const char* name;
    std::uint32_t ZK_SEARCH_ENGINE::*member;
};

struct TEXT_FIELD
{
    const char* name;
    std::wstring ZK_SEARCH_ENGINE::*member;
};

// The attributes in the order the file has them: numbers, then texts.
constexpr NUMBER_FIELD kNumberFields[] = {
    {"uiUniqueID", &ZK_SEARCH_ENGINE::uiUniqueID},
    {"uiCheckStatus", &ZK_SEARCH_ENGINE::uiCheckStatus},
    {"uiAbsentProperties", &ZK_SEARCH_ENGINE::uiAbsentProperties},
    {"uiStringFormat", &ZK_SEARCH_ENGINE::uiStringFormat},
    {"uiLinkRegExpFlag", &ZK_SEARCH_ENGINE::uiLinkRegExpFlag},
    {"uiPagesRegExpFlag", &ZK_SEARCH_ENGINE::uiPagesRegExpFlag},
    {"uiVarA_Flag", &ZK_SEARCH_ENGINE::uiVarA_Flag},
    {"uiVarB_Flag", &ZK_SEARCH_ENGINE::uiVarB_Flag},
    {"uiLinkRegExpFlagPostProcess", &ZK_SEARCH_ENGINE::uiLinkRegExpFlagPostProcess},
    {"uiPagesRegExpFlagPostProcess", &ZK_SEARCH_ENGINE::uiPagesRegExpFlagPostProcess},
    {"uiVarA_FlagPostProcess", &ZK_SEARCH_ENGINE::uiVarA_FlagPostProcess},
    {"uiVarB_FlagPostProcess", &ZK_SEARCH_ENGINE::uiVarB_FlagPostProcess},
    {"uiLinkHTTP", &ZK_SEARCH_ENGINE::uiLinkHTTP},
    {"uiURLLevel", &ZK_SEARCH_ENGINE::uiURLLevel},
};

// The text attributes are written in this order after all the numbers, and each one is always
// present in the output.
constexpr TEXT_FIELD kTextFields[] = {
    {"csName", &ZK_SEARCH_ENGINE::csName},
    {"csCheckDate", &ZK_SEARCH_ENGINE::csCheckDate},
    {"csGroup", &ZK_SEARCH_ENGINE::csGroup},
    {"csComment", &ZK_SEARCH_ENGINE::csComment},
    {"csUrl", &ZK_SEARCH_ENGINE::csUrl},
    {"csUpdateDate", &ZK_SEARCH_ENGINE::csUpdateDate},
    {"csExcludeMask", &ZK_SEARCH_ENGINE::csExcludeMask},
    {"csHTTPHeaders", &ZK_SEARCH_ENGINE::csHTTPHeaders},
    {"csZelkAlias", &ZK_SEARCH_ENGINE::csZelkAlias},
    {"csFirstQueryTemplate", &ZK_SEARCH_ENGINE::csFirstQueryTemplate},
    {"csNextQueryTemplate", &ZK_SEARCH_ENGINE::csNextQueryTemplate},
    {"csZelkTemplate", &ZK_SEARCH_ENGINE::csZelkTemplate},
    {"csLinkRegExp", &ZK_SEARCH_ENGINE::csLinkRegExp},
    {"csPagesRegExp", &ZK_SEARCH_ENGINE::csPagesRegExp},
    {"csVarA_RegExp", &ZK_SEARCH_ENGINE::csVarA_RegExp},
    {"csVarB_RegExp", &ZK_SEARCH_ENGINE::csVarB_RegExp},
    {"csFormula_X", &ZK_SEARCH_ENGINE::csFormula_X},
    {"csFormula_Y", &ZK_SEARCH_ENGINE::csFormula_Y},
    {"LastError", &ZK_SEARCH_ENGINE::LastError},
};

// The two numbers the file leaves out at their usual value.
std::uint32_t OmittedValue(std::uint32_t ZK_SEARCH_ENGINE::*member)
{
    // These values are also what a missing attribute reads as; every other missing number reads as
    // 0.
    if (member == &ZK_SEARCH_ENGINE::uiLinkHTTP)
        return ZK_SEARCH_ENGINE::kLinkHttpOnly;
    if (member == &ZK_SEARCH_ENGINE::uiURLLevel)
        return ZK_SEARCH_ENGINE::kDefaultUrlLevel;
    return 0;
}

bool HasDefaultOmitted(std::uint32_t ZK_SEARCH_ENGINE::*member)
{
    // Only these two fields are ever left out of the output, and only when they equal
    // OmittedValue.
    return member == &ZK_SEARCH_ENGINE::uiLinkHTTP || member == &ZK_SEARCH_ENGINE::uiURLLevel;
}

std::uint32_t ExcludeKey(const ZK_SEARCH_ENGINE& engine)
{
    if (engine.csExcludeMask.empty())
        return 0;
    return GetDomainHash(L"http://" + engine.csExcludeMask, static_cast<int>(engine.uiURLLevel));
}

// The id of the first engine added to an empty list.
constexpr std::uint32_t kFirstEngineId = 1000;

} // namespace

// The list starts as an empty vector rather than null, so every snapshot can be dereferenced.
CSearchEngines::CSearchEngines() : m_engines(std::make_shared<const EngineList>())
{
    FillGroups(false);
}

void CSearchEngines::FillGroups(bool prune)
{
    // The snapshot is taken before m_lock, and the lock is held only to swap m_groups.
    const Snapshot engines = GetEngines();
    std::vector<std::wstring> groups;
    const auto all = AllSearchEngineGroups();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::wstring group = all[i];
        const bool used = std::any_of(engines->begin(), engines->end(),
                                      [&](const auto& engine) { return engine.csGroup == group; });
        // Without prune every group stays. With prune, the special groups at the front always
        // stay, and the others stay only when some engine's csGroup equals them exactly.
        if (!prune || i < kSpecialSearchEngineGroups || used)
            groups.push_back(group);
    }
    std::scoped_lock lock(m_lock);
    m_groups = std::move(groups);
}

void CSearchEngines::AddGroup(const std::wstring& text)
{
    std::scoped_lock lock(m_lock);
    // Appended without any check for duplicates.
    m_groups.push_back(text);
}

std::vector<std::wstring> CSearchEngines::GetGroups() const
{
    std::scoped_lock lock(m_lock);
    return m_groups;
}

CSearchEngines::Snapshot CSearchEngines::GetEngines() const
{
    std::scoped_lock lock(m_lock);
    // Only the pointer is copied under the lock; the list it shares is never changed afterwards.
    return m_engines;
}

void CSearchEngines::SetEngines(EngineList engines)
{
    // Keys are computed on the caller's list before it is published, so no reader sees a list with
    // keys left uncomputed.
    for (ZK_SEARCH_ENGINE& engine : engines)
        engine.excludeKey = ExcludeKey(engine);
    Publish(std::move(engines));
}

void CSearchEngines::Publish(EngineList engines)
{
    // The new list is built before the lock is taken, so the lock only covers the pointer swap.
    // Readers holding the old snapshot keep it alive.
    auto published = std::make_shared<const EngineList>(std::move(engines));
    std::scoped_lock lock(m_lock);
    m_engines = std::move(published);
}

std::optional<ZK_SEARCH_ENGINE> CSearchEngines::FindById(std::uint32_t id) const
{
    const Snapshot engines = GetEngines();
    // The first engine with the id is returned, as a copy that stays valid after later list swaps.
    for (const ZK_SEARCH_ENGINE& engine : *engines)
        if (engine.uiUniqueID == id)
            return engine;
    return std::nullopt;
}

std::optional<ZK_SEARCH_ENGINE> CSearchEngines::FindByAlias(std::wstring_view alias) const
{
    if (alias.empty())
        return std::nullopt;
    const Snapshot engines = GetEngines();
    for (const ZK_SEARCH_ENGINE& engine : *engines)
        if (platform::EqualsNoCase(engine.csZelkAlias, alias))
            return engine;
    return std::nullopt;
}

void CSearchEngines::RemoveById(std::uint32_t id)
{
    // m_lock stays held from the copy to Publish, so two edits cannot both start from the same
    // list and lose one of the changes.
    std::scoped_lock lock(m_lock);
    EngineList engines = *m_engines;
    const auto found = std::find_if(engines.begin(), engines.end(),
                                    [id](const auto& engine) { return engine.uiUniqueID == id; });
    // An unknown id publishes nothing, and only the first engine with the id is removed.
    if (found == engines.end())
        return;
    engines.erase(found);
    Publish(std::move(engines));
}

ZK_SEARCH_ENGINE CSearchEngines::AddNewEngine(const ZK_SEARCH_ENGINE* templ,
                                              const std::wstring* group)
{
    std::scoped_lock lock(m_lock);
    EngineList engines = *m_engines;
    // The id starts after the last engine's id and steps past taken ones. For example, ids 1000,
    // 1002, 1001 give 1002, which is taken, so the new id is 1003.
    std::uint32_t id = engines.empty() ? kFirstEngineId : engines.back().uiUniqueID + 1;
    const auto taken = [&](std::uint32_t candidate) {
        return std::any_of(engines.begin(), engines.end(),
                           [&](const auto& engine) { return engine.uiUniqueID == candidate; });
    };
    while (taken(id))
        ++id;
    ZK_SEARCH_ENGINE engine;
    // A copy keeps every field of the template except the cleared check date and last error, the
    // new name and id, and the group when one is given.
    if (templ) {
        engine = *templ;
        engine.csCheckDate.clear();
        engine.LastError.clear();
        engine.csName = templ->csName + L" [COPY]";
    } else {
        engine.csName = L"New Engine";
    }
    engine.uiUniqueID = id;
    if (group)
        engine.csGroup = *group;
    engines.push_back(engine);
    Publish(std::move(engines));
    return engine;
}

bool CSearchEngines::IsSearchEngineUrl(std::wstring_view url) const
{
    constexpr std::size_t kLevels = 5;
    std::array<std::optional<std::uint32_t>, kLevels> keys;
    // GetDomainHash per level, with the URL parsed once.
    std::optional<std::wstring> host;
    const Snapshot engines = GetEngines();
    for (const ZK_SEARCH_ENGINE& engine : *engines) {
        // Engines without an exclusion key, or with a level outside 0 to 4, are never matched.
        if (engine.excludeKey == 0 || engine.uiURLLevel >= kLevels)
            continue;
        // Each level's hash is computed once per call and reused for every engine at that level.
        // The host is parsed only when the first hash is needed.
        auto& key = keys[engine.uiURLLevel];
        if (!key) {
            if (!host)
                GetUrlHost(url, host.emplace()); // left empty when it fails
            key = GetHostDomainHash(*host, static_cast<int>(engine.uiURLLevel));
        }
        if (*key == engine.excludeKey)
            return true;
    }
    return false;
}

void CSearchEngines::ExchangeEngine(ZK_SEARCH_ENGINE& engine, pugi::xml_node node, bool store)
{
    for (const NUMBER_FIELD& field : kNumberFields) {
        std::uint32_t& value = engine.*field.member;
        const bool omitted = HasDefaultOmitted(field.member);
        if (store) {
            // Writing leaves out uiLinkHTTP and uiURLLevel only when they hold their omitted
            // value. Reading falls back to OmittedValue, so a value that is written and read back
            // comes out the same.
            if (!omitted || value != OmittedValue(field.member))
                node.append_attribute(field.name).set_value(value);
        } else {
            value = node.attribute(field.name).as_uint(OmittedValue(field.member));
        }
    }
    for (const TEXT_FIELD& field : kTextFields) {
        std::wstring& value = engine.*field.member;
        // Texts are stored as UTF-8 attribute values, and a missing attribute reads as empty.
        if (store)
            node.append_attribute(field.name).set_value(ToUtf8(value).c_str());
        else
            value = FromUtf8(node.attribute(field.name).value());
    }
    // The key is recomputed in both directions. BuildDocument passes a copy, so storing leaves the
    // published list untouched.
    engine.excludeKey = ExcludeKey(engine);
}

bool CSearchEngines::LoadXml(std::string_view xml)
{
    pugi::xml_document document;
    // An empty text, a parse failure or a missing root returns before Publish, so the old list
    // stays.
    if (xml.empty() || !document.load_buffer(xml.data(), xml.size()))
        return false;
    const pugi::xml_node root = document.child("SearchEngines");
    if (!root)
        return false;
    EngineList engines;
    for (const pugi::xml_node node : root.children("Engine")) {
        ZK_SEARCH_ENGINE engine;
        ExchangeEngine(engine, node, false);
        engines.push_back(std::move(engine));
    }
    // A root without any Engine element still publishes an empty list, yet the call returns false.
    const bool any = !engines.empty();
    Publish(std::move(engines));
    return any;
}

namespace {

bool BuildDocument(const CSearchEngines::EngineList& engines, pugi::xml_document& document)
{
    if (engines.empty())
        return false;
    pugi::xml_node root = document.append_child("SearchEngines");
    root.append_attribute("CompactMode").set_value(1);
    pugi::xml_attribute count = root.append_attribute("count");
    // Each engine is copied because ExchangeEngine takes it by non-const reference and recomputes
    // its key.
    for (ZK_SEARCH_ENGINE engine : engines) {
        pugi::xml_node node = root.append_child("Engine");
        node.append_attribute("CompactMode").set_value(1);
        CSearchEngines::ExchangeEngine(engine, node, true);
    }
    // count is appended right after CompactMode and filled in once the engines are written.
    count.set_value(static_cast<unsigned>(engines.size()));
    return true;
}

} // namespace

bool CSearchEngines::SaveXmlString(std::string& xml) const
{
    pugi::xml_document document;
    if (!BuildDocument(*GetEngines(), document))
        return false;
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    xml = out.str();
    // xml is overwritten even when the result is false; true requires more than 100 bytes of text.
    return xml.size() > 100;
}

bool CSearchEngines::SaveXmlFile(const std::wstring& path) const
{
    std::string xml;
    if (path.empty() || !SaveXmlString(xml))
        return false;
    // An empty path or a failed build writes nothing; otherwise the answer is what
    // WriteFileAtomically reports.
    return WriteFileAtomically(path, xml);
}
