/*
 * Builds a wxPropertyGridManager from the kItems table, one row per entry, and maps grid items to
 * ZK_SEARCH_ENGINE fields by member pointer. Each property is named by its item's string id in
 * decimal. That lets Fill find a property from the table, and WriteInto find the table entry from
 * a changed property's name. Category rows carry no field and are skipped in both directions. The
 * table's order is the grid's order, and a Category or SubCategory entry becomes the parent of the
 * field entries that follow it, until the next such entry.
 */
#include "config/searchengines/EnginePropertyGrid.h"

#include "config/searchengines/EngineDates.h"
#include "foundation/CStringTable.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include <variant>

namespace {

using E = ZK_SEARCH_ENGINE;
using Field = std::variant<std::uint32_t E::*, std::wstring E::*>;

// Kind picks the property class. It also decides whether the item is read-only, whether its text
// is a date, and which choice list a flags or enum property gets.
enum class Kind
{
    Number,
    ReadOnlyNumber,
    Text,
    LongText,
    Group,
    Date,
    ReadOnlyDate,
    CheckFlags,
    AbsentFlags,
    AllReFlags,
    PostReFlags,
    StringFormat,
    LinkHttp,
    Category,    // a category; caption the text
    SubCategory, // a sub-category under the last category
};

// One table row holds a string id that names the property and loads its caption, a kind, the
// member it shows, and either help text or a fixed category caption.
struct ITEM
{
    int id; // string id of the caption; 0 for categories with a fixed caption
    Kind kind;
    Field field;
    const wchar_t* text; // description, or the caption of a category
};

// Category rows need some value for the Field variant. This pointer is never read, because Fill
// and FindItem skip both category kinds.
constexpr std::uint32_t E::*kNoField = &E::uiUniqueID;

// Order matters here: each Category starts a top-level group, and each SubCategory nests under the
// Category above it. The entry with id 514 has no text, so its caption comes from the string
// table.
const ITEM kItems[] = {
    {0, Kind::Category, kNoField, L"General"},
    {511, Kind::ReadOnlyNumber, &E::uiUniqueID,
     L"Уникальный ID, по которому ZELK ориентируется при записи настроек"},
    {498, Kind::Text, &E::csName, L"Имя поисковика (отображаемое в программе)"},
    {496, Kind::Group, &E::csGroup, L"Принадлежность поисковика к группе"},
    {491, Kind::Text, &E::csComment,
     L"Строка коментария к поисковику (не отображается пользователю)"},
    {513, Kind::Text, &E::csUrl, L"Прямой линк на главную страничку поисковика"},
    {492, Kind::Text, &E::csExcludeMask,
     L"Домен поисковика для исключения его из списка обрабатываемых линков при сканировании. "
     L"Важен сам уровень домена."},
    {129, Kind::Number, &E::uiURLLevel, L"Уровень домена для исключения. 0 - весь домен"},
    {489, Kind::ReadOnlyDate, &E::csCheckDate, L"дата проверки - формат dd/mm/yyyy"},
    {490, Kind::CheckFlags, &E::uiCheckStatus,
     L"Статус поисковика, заполняется при автоматической проверке"},
    {512, Kind::Date, &E::csUpdateDate, L"дата обновления - формат dd/mm/yyyy"},
    {0, Kind::Category, kNoField, L"Search"},
    {510, Kind::StringFormat, &E::uiStringFormat,
     L"Определяет поддержку поисковиком кодировки UTF8"},
    {493, Kind::Text, &E::csZelkAlias,
     L"Псевдоним для поиска. В ZELK линк отображается в виде search://alias?parameters...."},
    {495, Kind::LongText, &E::csFirstQueryTemplate,
     L"Прямой линк на поисковик с подстановкой параметров, где %% указание на то, что будет "
     L"использовано значение переменной."},
    {499, Kind::LongText, &E::csNextQueryTemplate,
     L"Используется для запроса следующей страницы поиска. Если поле оставить пустым, то будет "
     L"использоваться шаблон первичного запроса."},
    {494, Kind::LongText, &E::csZelkTemplate,
     L"Поскольку мы не светим для ZELK оригинальный линк запросов, то формируется свой "
     L"собственный, цель которого передавать просто значения переменных."},
    {486, Kind::AbsentFlags, &E::uiAbsentProperties,
     L"Статус поисковика: имеет ли он страничку NEXT, количество результатов и т.п."},
    {487, Kind::Text, &E::csHTTPHeaders,
     L"HTTP заголовки добавляемые при запросе. Формат {Имя заголовка: значение}{...}"},
    {0, Kind::Category, kNoField, L"RegExp"},
    {0, Kind::SubCategory, kNoField, L"Поиск линков"},
    {508, Kind::LongText, &E::csLinkRegExp,
     L"RegExp выражение, цель которого извлечь линки из полученого документа"},
    {504, Kind::AllReFlags, &E::uiLinkRegExpFlag,
     L"Флаги, влияющие на результат работы RegExp выражения и пред-обработку документа"},
    {130, Kind::PostReFlags, &E::uiLinkRegExpFlagPostProcess,
     L"Флаги, отвечающие за постобработку"},
    {500, Kind::LinkHttp, &E::uiLinkHTTP, L"Не все линки могут содержать префикс HTTP"},
    {0, Kind::SubCategory, kNoField, L"Количество результатов поиска"},
    {509, Kind::LongText, &E::csPagesRegExp,
     L"RegExp выражение, цель которого извлечь количество найденых поисковиком страниц"},
    {505, Kind::AllReFlags, &E::uiPagesRegExpFlag,
     L"Флаги, влияющие на результат работы RegExp выражения и пред-обработку документа"},
    {131, Kind::PostReFlags, &E::uiPagesRegExpFlagPostProcess,
     L"Флаги, отвечающие за постобработку"},
    {0, Kind::Category, kNoField, L"Variables"},
    {514, Kind::SubCategory, kNoField, nullptr},
    {506, Kind::LongText, &E::csVarA_RegExp, L"RegExp выражение для переменной А"},
    {502, Kind::AllReFlags, &E::uiVarA_Flag,
     L"Флаги, влияющие на результат работы RegExp выражения и пред-обработку документа"},
    {132, Kind::PostReFlags, &E::uiVarA_FlagPostProcess, L"Флаги, отвечающие за постобработку"},
    {0, Kind::SubCategory, kNoField, L"Переменная B"},
    {507, Kind::LongText, &E::csVarB_RegExp, L"RegExp выражение"},
    {503, Kind::AllReFlags, &E::uiVarB_Flag,
     L"Флаги, влияющие на результат работы RegExp выражения и пред-обработку документа"},
    {133, Kind::PostReFlags, &E::uiVarB_FlagPostProcess, L"Флаги, отвечающие за постобработку"},
    {0, Kind::Category, kNoField, L"Formula"},
    {515, Kind::LongText, &E::csFormula_X,
     L"Формула для вычисления численного значения, используется в основном для формирования "
     L"аргумента для линка"},
    {516, Kind::LongText, &E::csFormula_Y,
     L"Формула для вычисления численного значения, используется в основном для формирования "
     L"аргумента для линка"},
};

// Indexed by bit number: entry n is the flag with value 1 << n. The table must therefore stay in
// bit order and hold the 20 entries that ReFlags' loop bound expects.
const char* const kReFlagNames[] = {
    "RE_NO_LONGEST",   "RE_MATCH_1",      "RE_MATCH_2",      "RE_MATCH_3",
    "RE_MATCH_4",      "RE_MATCH_5",      "RE_MATCH_ALL",    "RE_CONCAT_SPACE",
    "RE_CONCAT_COMMA", "RE_REMOVE_CRLF",  "RE_REMOVE_TAB",   "RE_REMOVE_COMMA",
    "RE_REMOVE_POINT", "RE_REMOVE_SPACE", "RE_REPLACE_AMP",  "RE_REPLACE_QUOT",
    "RE_REPLACE_LTGT", "RE_REPLACE_NBSP", "RE_DECODE",       "RE_REPLACE_ZERO"};

// Lists the flags from bit first through bit 19. ReFlags(0) gives all twenty, and ReFlags(7) gives
// the thirteen from RE_CONCAT_SPACE (value 128) onward.
wxPGChoices ReFlags(int first)
{
    wxPGChoices choices;
    for (int bit = first; bit < 20; ++bit)
        choices.Add(kReFlagNames[bit], 1 << bit);
    return choices;
}

// Labels are decoded as UTF-8 so that the Cyrillic choice texts reach wxString intact. Each value
// is stored as given, not as a position.
wxPGChoices Choices(std::initializer_list<std::pair<const char*, int>> entries)
{
    wxPGChoices choices;
    for (const auto& [label, value] : entries)
        choices.Add(wxString::FromUTF8(label), value);
    return choices;
}

// Gives the property name of an item; for example, 496 becomes "496", and category entries give
// "0".
wxString ItemName(int id)
{
    return wxString::Format("%d", id);
}

// The property kinds that take a list of choices keep their own copy.
template <class Property>
wxPGProperty* WithChoices(const wxString& caption, const wxString& name, wxPGChoices choices)
{
    return new Property(caption, name, choices);
}

// Number kinds get a wxUIntProperty, and text kinds get a text, long-text or editable drop-down
// property. Flags and enum kinds get their own choice lists, whose values are the bits or codes
// stored in the engine. Categories yield nullptr, but the constructor handles them before calling
// here.
wxPGProperty* MakeProperty(const ITEM& item)
{
    const wxString caption = LoadStringText(static_cast<std::uint32_t>(item.id));
    const wxString name = ItemName(item.id);
    switch (item.kind) {
    case Kind::Number:
    // The read-only kinds share the editable kinds' property class; the constructor sets the
    // read-only flag afterwards.
    case Kind::ReadOnlyNumber:
        return new wxUIntProperty(caption, name);
    case Kind::Text:
        return new wxStringProperty(caption, name);
    case Kind::LongText:
        return new wxLongStringProperty(caption, name);
    case Kind::Group:
        return new wxEditEnumProperty(caption, name);
    case Kind::Date:
    case Kind::ReadOnlyDate: {
        auto* date = new wxDateProperty(caption, name);
        // Uses the engine file's day/month/year order, so 5 April 2010 shows as 05/04/2010.
        date->SetFormat("%d/%m/%Y");
        return date;
    }
    case Kind::CheckFlags:
        return WithChoices<wxFlagsProperty>(caption, name,
                                   Choices({{"GOOD", 1}, {"NEXT", 2}, {"PAGES", 4},
                                            {"RESULTS", 8}, {"HOST NOT FOUND", 16}}));
    case Kind::AbsentFlags:
        return WithChoices<wxFlagsProperty>(caption, name, Choices({{"NEXT", 1}, {"PAGES", 2}}));
    case Kind::AllReFlags:
        return WithChoices<wxFlagsProperty>(caption, name, ReFlags(0));
    case Kind::PostReFlags:
        return WithChoices<wxFlagsProperty>(caption, name, ReFlags(7));
    case Kind::StringFormat:
        return WithChoices<wxEnumProperty>(caption, name, Choices({{"ANSI", 1}, {"UTF8", 2}}));
    case Kind::LinkHttp:
        return WithChoices<wxEnumProperty>(caption, name,
                                  Choices({{"Использовать как есть", 1},
                                           {"Добавлять HTTP://", 2},
                                           {"Игнорировать линки без HTTP", 3}}));
    case Kind::Category:
    case Kind::SubCategory:
        break;
    }
    return nullptr;
}

// Maps a property name back to its table entry. Names that are not a positive number, such as
// category captions, find nothing.
const ITEM* FindItem(const wxString& name)
{
    long id = 0;
    if (!name.ToLong(&id) || id <= 0)
        return nullptr;
    for (const ITEM& item : kItems) {
        // Both category kinds are excluded so that id 514, which belongs to a sub-category, never
        // resolves to a field entry.
        if (item.id == id && item.kind != Kind::SubCategory && item.kind != Kind::Category)
            return &item;
    }
    return nullptr;
}

// The check status is shown, but it counts as read-only, so WriteInto never writes it from the
// grid.
bool IsReadOnly(Kind kind)
{
    return kind == Kind::ReadOnlyNumber || kind == Kind::ReadOnlyDate || kind == Kind::CheckFlags;
}

// These are the only kinds whose engine text holds a date; Fill and WriteInto convert them through
// EngineDates.
bool IsDate(Kind kind)
{
    return kind == Kind::Date || kind == Kind::ReadOnlyDate;
}

} // namespace

EnginePropertyGrid::EnginePropertyGrid(wxWindow* parent, int id)
    : wxPropertyGridManager(parent, id, wxDefaultPosition, wxDefaultSize,
                            wxPG_DESCRIPTION | wxPG_SPLITTER_AUTO_CENTER)
{
    // One page holds the whole table. Append adds a property at top level, and AppendIn adds it
    // under a given parent.
    AddPage();
    wxPGProperty* category = nullptr;
    wxPGProperty* parentOfItems = nullptr;
    for (const ITEM& item : kItems) {
        // A new category resets the parent, so fields after it and before any sub-category go
        // straight into the category.
        if (item.kind == Kind::Category) {
            category = Append(new wxPropertyCategory(item.text, item.text));
            parentOfItems = category;
            continue;
        }
        if (item.kind == Kind::SubCategory) {
            // A sub-category with a non-zero id takes its caption from the string table; the
            // others use their fixed text.
            const wxString caption =
                item.id ? wxString(LoadStringText(item.id)) : wxString(item.text);
            parentOfItems = AppendIn(category, new wxPropertyCategory(caption, caption));
            continue;
        }
        // MakeProperty returns non-null here, since every kind left after the two category checks
        // has a case that returns a property.
        wxPGProperty* property = AppendIn(parentOfItems, MakeProperty(item));
        property->SetHelpString(item.text);
        if (IsReadOnly(item.kind))
            property->ChangeFlag(wxPG_PROP_READONLY, true);
    }
    SetFont(wxFont(wxFontInfo(wxSize(0, 16)).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier")));
    // Every property exists by this point, so ExpandAll opens all categories and sub-categories at
    // once.
    ExpandAll();
}

// Walks the whole table, so every field property is overwritten on each call and no value from the
// previous engine remains.
void EnginePropertyGrid::Fill(const ZK_SEARCH_ENGINE& engine)
{
    for (const ITEM& item : kItems) {
        wxPGProperty* property = GetProperty(ItemName(item.id));
        if (!property || item.kind == Kind::Category || item.kind == Kind::SubCategory)
            continue;
        // The variant's alternative picks the path: numbers go in as long, and texts go in as
        // wxString or, for dates, as wxDateTime.
        if (const auto* number = std::get_if<std::uint32_t E::*>(&item.field)) {
            property->SetValue(wxVariant(static_cast<long>(engine.*(*number))));
        } else {
            const std::wstring& text = engine.*std::get<std::wstring E::*>(item.field);
            if (IsDate(item.kind)) {
                // An unreadable date shows today without changing the engine; the field changes
                // only if that property is then edited.
                const ENGINE_DATE date = ParseEngineDate(text).value_or(TodayEngineDate());
                // wxDateTime months count from 0, so engine month 4 becomes wxDateTime::Apr, whose
                // value is 3.
                property->SetValue(wxVariant(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date.day),
                                                        static_cast<wxDateTime::Month>(date.month - 1),
                                                        date.year)));
            } else {
                property->SetValue(wxVariant(wxString(text)));
            }
        }
    }
    GetGrid()->Refresh();
}

// Writes only the field whose property changed, and leaves engine as it was when there is no such
// item or the item is read-only.
bool EnginePropertyGrid::WriteInto(ZK_SEARCH_ENGINE& engine, wxPGProperty* changed) const
{
    const ITEM* item = changed ? FindItem(changed->GetName()) : nullptr;
    if (!item || IsReadOnly(item->kind))
        return false;
    if (const auto* number = std::get_if<std::uint32_t E::*>(&item->field)) {
        // Flags and enums are stored as their numeric value; for example, ticking NEXT and PAGES
        // on an AbsentFlags item writes 1 + 2 = 3.
        engine.*(*number) = static_cast<std::uint32_t>(changed->GetValue().GetLong());
        return true;
    }
    std::wstring& text = engine.*std::get<std::wstring E::*>(item->field);
    if (IsDate(item->kind)) {
        // A picked date of 5 April 2010 gives GetMonth() of Apr (3), which is written back as
        // "05/04/2010".
        const wxDateTime date = changed->GetValue().GetDateTime();
        text = FormatEngineDate({date.GetDay(), static_cast<int>(date.GetMonth()) + 1,
                                 date.GetYear()});
    } else {
        // Plain text, long text and the group drop-down are all taken as the property's displayed
        // string.
        text = changed->GetValueAsString().ToStdWstring();
    }
    return true;
}

void EnginePropertyGrid::SetGroups(const std::vector<std::wstring>& groups)
{
    wxPGChoices choices;
    // From "[??] Unknown" on: "*** All engines" is no group an engine is in.
    for (std::size_t i = groups.empty() ? 0 : 1; i < groups.size(); ++i)
        choices.Add(groups[i], static_cast<int>(i));
    // Nothing is set when no property named 496 exists.
    if (wxPGProperty* group = GetProperty(ItemName(496)))
        group->SetChoices(choices);
}

// Reads the read-only property 511, which Fill sets from uiUniqueID; the result is 0 when that
// property is not found.
std::uint32_t EnginePropertyGrid::ShownId() const
{
    const wxPGProperty* id = GetProperty(ItemName(511));
    return id ? static_cast<std::uint32_t>(id->GetValue().GetLong()) : 0;
}
