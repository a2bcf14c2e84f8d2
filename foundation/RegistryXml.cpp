/*
 * Converts between a RegistryKey tree and its XML text with pugixml. Writing walks the tree depth
 * first, putting each key's values before its sub keys, with a type name and the data as decimal,
 * hexadecimal or UTF-8. Reading walks the elements the same way and skips what it cannot use. It
 * refuses the whole document when the document nests too deep, and trims a damaged document to
 * what was read before the damage.
 */
#include "foundation/RegistryXml.h"

#include "foundation/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <sstream>

namespace {

struct TypeName
{
    RegistryValueType type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {
    {RegistryValueType::String, "REG_SZ"},
    {RegistryValueType::ExpandString, "REG_EXPAND_SZ"},
    {RegistryValueType::Binary, "REG_BINARY"},
    {RegistryValueType::Dword, "REG_DWORD"},
};

const char* NameOfType(RegistryValueType type)
{
    for (const TypeName& t : kTypeNames)
        if (t.type == type)
            return t.name;
    // An unlisted type gets an empty name, which ReadData does not know, so such a value is
    // dropped when the file is read back.
    return "";
}

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        // Each byte becomes two lower-case digits, so 0x3a gives "3a".
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

bool FromHex(std::string_view hex, std::string& bytes)
{
    if (hex.size() % 2)
        return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // Both characters must be consumed, so a pair like "a/" fails; from_chars also accepts
        // upper-case digits.
        if (ec != std::errc() || end != hex.data() + i + 2)
            return false;
        bytes.push_back(static_cast<char>(value));
    }
    return true;
}

std::string DataText(const RegistryValue& value)
{
    switch (value.type) {
    case RegistryValueType::Dword:
        return std::to_string(value.number);
    case RegistryValueType::Binary:
        return ToHex(value.bytes);
    default:
        return ToUtf8(value.text);
    }
}

bool ReadData(std::string_view typeName, std::string_view data, RegistryValue& value)
{
    const TypeName* known = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                         [&](const TypeName& t) { return typeName == t.name; });
    if (known == std::end(kTypeNames))
        return false;
    value.type = known->type;
    switch (value.type) {
    case RegistryValueType::Dword: {
        // Empty data, trailing characters and values too large for number all fail.
        auto [end, ec] = std::from_chars(data.data(), data.data() + data.size(), value.number);
        return ec == std::errc() && end == data.data() + data.size() && !data.empty();
    }
    case RegistryValueType::Binary:
        return FromHex(data, value.bytes);
    default:
        // The text of both string types is taken as it stands and never fails.
        value.text = FromUtf8(data);
        return true;
    }
}

void WriteKey(const RegistryKey& key, pugi::xml_node node)
{
    for (const auto& [name, value] : key.Values()) {
        pugi::xml_node element = node.append_child("value");
        element.append_attribute("name") = ToUtf8(name).c_str();
        element.append_attribute("type") = NameOfType(value.type);
        element.text() = DataText(value).c_str();
    }
    for (const RegistryKey& sub : key.SubKeys()) {
        pugi::xml_node element = node.append_child("key");
        element.append_attribute("name") = ToUtf8(sub.Name()).c_str();
        WriteKey(sub, element);
    }
}

bool ReadKey(pugi::xml_node node, RegistryKey& key, std::size_t depth)
{
    if (depth > RegistryKey::kMaxDepth)
        return false;
    for (pugi::xml_node child : node.children()) {
        const std::wstring name = FromUtf8(child.attribute("name").value());
        // A value element without a name attribute is skipped, while one with an empty name is
        // kept; unknown types and bad data are skipped too.
        if (child.name() == std::string_view("value")) {
            RegistryValue value;
            if (child.attribute("name") &&
                ReadData(child.attribute("type").value(), child.text().get(), value))
                key.SetValue(name, std::move(value));
        } else if (child.name() == std::string_view("key")) {
            // A key whose name holds a backslash, or whose Create result is null or key itself, is
            // read into a throwaway key. Its contents are still checked for depth but kept
            // nowhere.
            RegistryKey* sub = name.find(L'\\') == std::wstring::npos ? key.Create(name) : nullptr;
            RegistryKey ignored;
            // Nesting that is too deep anywhere fails the whole read.
            if (!ReadKey(child, sub && sub != &key ? *sub : ignored, depth + 1))
                return false;
        }
    }
    return true;
}

// The element a damaged text ended in: the last one begun, whose name or
// data may be cut short.
pugi::xml_node LastElementBegun(pugi::xml_node node)
{
    pugi::xml_node last;
    for (;;) {
        // Descends through the last element child at each level; the deepest element reached is
        // where reading stopped.
        pugi::xml_node child = node.last_child();
        while (child && child.type() != pugi::node_element)
            child = child.previous_sibling();
        if (!child)
            return last;
        last = node = child;
    }
}

} // namespace

std::string FormatRegistryXml(const RegistryKey& root)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    WriteKey(root, document.append_child("registry"));
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool ParseRegistryXml(const std::string& text, RegistryKey& root)
{
    root = RegistryKey();
    // Line ends and white space in names and texts are kept as written.
    const unsigned flags = pugi::parse_default & ~pugi::parse_eol & ~pugi::parse_wconv_attribute;
    pugi::xml_document document;
    const bool whole = document.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    pugi::xml_node top = document.document_element();
    if (!whole) {
        // pugixml keeps what it read before the damage; all of it is whole
        // but the element it was reading.
        const pugi::xml_node cut = LastElementBegun(document);
        // The top element is never removed; it can be the one returned only when it holds no
        // elements.
        if (cut && cut != top)
            cut.parent().remove_child(cut);
    }
    // With no document element, top is a null node whose name is empty, so this check fails.
    if (top.name() != std::string_view("registry") || !ReadKey(top, root, 0)) {
        root = RegistryKey();
        return false;
    }
    // A damaged but readable text still returns false, with root holding the part that was read.
    return whole;
}
