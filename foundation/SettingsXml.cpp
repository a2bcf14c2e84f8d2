#include "foundation/SettingsXml.h"

#include "foundation/MarkupEscape.h"
#include "foundation/TextCodec.h"

#include <pugixml.hpp>

#include <cstdint>
#include <exception>
#include <utility>

namespace {

using Items = std::vector<ZK_INTERNAL_SETTINGS>;

// Characters written as a backslash and a letter, with their letters.
constexpr std::pair<wchar_t, wchar_t> kEscapes[] = {
    {L'\\', L'\\'}, {L'\n', L'n'}, {L'\r', L'r'}, {L'\t', L't'}};

wchar_t LetterOf(wchar_t plain)
{
    for (const auto& [c, letter] : kEscapes)
        if (c == plain)
            return letter;
    return 0;
}

wchar_t PlainOf(wchar_t letter)
{
    for (const auto& [plain, l] : kEscapes)
        if (l == letter)
            return plain;
    return 0;
}

} // namespace

std::wstring EscapeText(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (const wchar_t letter = LetterOf(c)) {
            out.push_back(L'\\');
            out.push_back(letter);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// One left-to-right pass: "\\" is taken as a pair before any other escape,
// so "\\n" stays a backslash and an "n". Unknown escapes stay as they are.
std::wstring UnescapeText(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t plain = text[i] == L'\\' && i + 1 < text.size() ? PlainOf(text[i + 1]) : 0;
        if (plain) {
            out.push_back(plain);
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

namespace {

// XML attribute escaping of the UTF-8 bytes. Control characters may not stand
// raw in XML, so they go out as character references.
std::string XmlAttribute(std::wstring_view text)
{
    return EscapeMarkup(ToUtf8(EscapeText(text)), kEscapeControls);
}

// A decimal number as the reader of the format takes it: optional sign, then
// digits up to the first other character; nothing readable is 0. Values are
// taken modulo 2^32, so an unsigned 4294967295 reads as -1.
int ParseDecimal(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

void AppendItem(std::string& out, const ZK_INTERNAL_SETTINGS& item)
{
    out += "\t<Item CompactMode=\"1\" type=\"" + std::to_string(item.type) + "\" name=\"" +
           XmlAttribute(item.name) + "\" ";
    switch (item.type) {
    case ZK_INTERNAL_SETTINGS::TypeNumber:
        out += "uValue=\"" + std::to_string(item.numberValue) + "\"";
        break;
    case ZK_INTERNAL_SETTINGS::TypeBool:
        out += std::string("bValue=\"") + (item.boolValue ? "1" : "0") + "\"";
        break;
    default:
        out += "sValue=\"" + XmlAttribute(item.textValue) + "\"";
    }
    out += "/>\r\n";
}

// Fills the value of item from its element; false when the element lacks the
// value attribute of its type or the type is unknown.
bool ReadValue(const pugi::xml_node& node, ZK_INTERNAL_SETTINGS& item)
{
    switch (item.type) {
    case ZK_INTERNAL_SETTINGS::TypeText:
        if (pugi::xml_attribute a = node.attribute("sValue")) {
            item.textValue = UnescapeText(FromUtf8(a.value()));
            return true;
        }
        return false;
    case ZK_INTERNAL_SETTINGS::TypeNumber:
        if (pugi::xml_attribute a = node.attribute("uValue")) {
            item.numberValue = ParseDecimal(a.value());
            return true;
        }
        return false;
    case ZK_INTERNAL_SETTINGS::TypeBool:
        if (pugi::xml_attribute a = node.attribute("bValue")) {
            item.boolValue = ParseDecimal(a.value()) != 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

void CollectItems(const pugi::xml_document& doc, Items& items)
{
    for (pugi::xml_node node : doc.child("Zelk_Settings").children("Item")) {
        ZK_INTERNAL_SETTINGS item;
        item.name = UnescapeText(FromUtf8(node.attribute("name").value()));
        if (item.name.empty())
            break;
        pugi::xml_attribute type = node.attribute("type");
        if (!type)
            continue;
        item.type = ParseDecimal(type.value());
        if (ReadValue(node, item))
            items.push_back(std::move(item));
    }
}

} // namespace

std::string WriteSettingsXml(const Items& items, bool withDeclaration)
{
    std::string out;
    if (withDeclaration)
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    out += "<Zelk_Settings CompactMode=\"1\" version=\"" ZELK_VERSION_TEXT "." +
           std::to_string(ZELK_BUILD_NUMBER) + "\">\r\n";
    for (const ZK_INTERNAL_SETTINGS& item : items)
        AppendItem(out, item);
    out += "</Zelk_Settings>\r\n";
    return out;
}

bool ReadSettingsXml(std::string_view utf8, Items& items)
{
    items.clear();
    try {
        pugi::xml_document doc;
        // Another document, however well formed, is no settings file.
        if (!doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8) ||
            !doc.child("Zelk_Settings"))
            return false;
        CollectItems(doc, items);
        return true;
    } catch (const std::exception&) {
        items.clear();
        return false;
    }
}
