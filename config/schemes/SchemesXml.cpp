/*
 * Converts one group's schemes document between XML text and SchemesModel. Reading parses the text
 * with ParseSchemesText, then turns each "Result" under "ResultsScheme" into an RS_VALUE and each
 * "Scheme" into a CP_SCHEME. Each named property is read through SchemeElement, and ExtrasOf
 * sweeps every other property into extras. Writing builds a new pugixml document and puts the
 * group's schemes, then its result types, under the root. AttributeWriter emits every property as
 * an attribute with the extras last, and the indented UTF-8 text comes back as a wide string. The
 * name tables and the readers must agree: a property read into a member but missing from its table
 * would also be kept as an extra and written twice.
 */
#include "config/schemes/SchemesXml.h"

#include "foundation/TextCodec.h"
#include "processing/ParseSchemesText.h"
#include "processing/SchemeElement.h"

#include <algorithm>
#include <vector>
#include <sstream>
#include <string_view>

namespace {

using Names = std::vector<std::string_view>;

// Names read into CP_SCHEME members from "Info"; any other property of that element is kept among
// the scheme's extras. Each table below plays the same part for its own element.
const Names kInfoNames = {"alias",       "name",         "description",    "nohtml",
                              "nocrlf",      "decode",       "decodehtml",     "namedonly",
                              "compiletext", "externalonly", "externalparser", "result"};
const Names kReplacementNames = {"name", "search", "replace", "useregexp"};
const Names kParserNames = {"name",        "regexp",      "result",        "jscript",
                                "url",         "nocrlf",      "compilefullpath", "nohtml",
                                "skiponerror", "jsonly",      "action",        "source",
                                "compiletext", "bDecodeEntities", "bNamedOnly", "NonRemoveTags",
                                "extDLL",      "extFunction"};
// "Field" is not listed here: ReadResultType reads Field children as fields and passes "Field" as
// skippedChild instead.
const Names kResultNames = {"alias", "window"};
const Names kFieldNames = {"name", "unique", "case", "isurl", "cW", "cS"};

// The properties of node not in known, attributes first; a child element
// (other than skippedChild) replaces the attribute of its name, as it wins
// when the engine reads.
ExtraAttributes ExtrasOf(pugi::xml_node node, const Names& known, const char* skippedChild = "")
{
    ExtraAttributes extra;
    const auto put = [&](std::string_view name, const char* value) {
        // Known names and skippedChild are dropped for attributes and child elements alike.
        if (std::find(known.begin(), known.end(), name) != known.end() || name == skippedChild)
            return;
        // A repeated name overwrites the kept value in place, so it keeps the position where it
        // first appeared. For example, attribute foo="1" followed by child <foo>2</foo> gives one
        // extra, foo = "2", where the attribute stood.
        auto kept = std::find_if(extra.begin(), extra.end(),
                                 [&](const auto& entry) { return entry.first == name; });
        if (kept == extra.end())
            extra.emplace_back(std::string(name), value);
        else
            kept->second = value;
    };
    // Attributes are taken first, so a child element of the same name, taken after them, wins.
    for (pugi::xml_attribute attribute : node.attributes())
        put(attribute.name(), attribute.value());
    for (pugi::xml_node child : node.children()) {
        // Only element children count; text and comment nodes are passed over, and child_value
        // takes the element's own text.
        if (child.type() == pugi::node_element)
            put(child.name(), child.child_value());
    }
    return extra;
}

CP_REPLACE ReadReplacement(pugi::xml_node node)
{
    const SchemeElement element(node);
    CP_REPLACE rule;
    // The true passed here makes a missing "useregexp" read as on; the other Flag calls in this
    // file pass no default.
    rule.useregexp = element.Flag("useregexp", true);
    rule.name = element.Text("name");
    rule.search = element.Text("search");
    rule.replace = element.Text("replace");
    rule.extra = ExtrasOf(node, kReplacementNames);
    return rule;
}

CP_REGEXP ReadStep(pugi::xml_node node)
{
    const SchemeElement element(node);
    CP_REGEXP step;
    step.action = element.Number("action");
    step.source = element.Number("source");
    step.compiletext = element.Flag("compiletext");
    step.nocrlf = element.Flag("nocrlf");
    step.nohtml = element.Flag("nohtml");
    step.skiponerror = element.Flag("skiponerror");
    step.jsonly = element.Flag("jsonly");
    step.compilefullpath = element.Flag("compilefullpath");
    step.bDecodeEntities = element.Flag("bDecodeEntities");
    step.bNamedOnly = element.Flag("bNamedOnly");
    step.jscript = element.Text("jscript");
    // hasScript and hasUrlLimit come from whether the text is non-empty; WriteStep writes jscript
    // and url only when these are set.
    step.hasScript = !step.jscript.empty();
    step.name = element.Text("name");
    step.NonRemoveTags = element.Text("NonRemoveTags");
    step.regexp = element.Text("regexp");
    step.result = element.Text("result");
    step.url = element.Text("url");
    step.hasUrlLimit = !step.url.empty();
    step.extDLL = element.Text("extDLL");
    step.extFunction = element.Text("extFunction");
    step.extra = ExtrasOf(node, kParserNames);
    return step;
}

CP_SCHEME ReadScheme(pugi::xml_node node, bool global)
{
    // "Info" holds the scheme-wide properties; the Parser and Replacement elements are its
    // siblings under "Scheme".
    const pugi::xml_node infoNode = node.child("Info");
    const SchemeElement info(infoNode);
    CP_SCHEME scheme;
    scheme.alias = info.Text("alias");
    scheme.name = info.Text("name");
    scheme.description = info.Text("description");
    scheme.result = info.Text("result");
    scheme.global = global;
    scheme.externalParser = info.Text("externalparser");
    // usesExternalParser is derived, not read. WriteInfo writes the external parser pair only when
    // it is set.
    scheme.usesExternalParser = !scheme.externalParser.empty();
    scheme.externalOnly = info.Flag("externalonly");
    scheme.nohtml = info.Flag("nohtml");
    scheme.nocrlf = info.Flag("nocrlf");
    scheme.decode = info.Flag("decode");
    scheme.compiletext = info.Flag("compiletext");
    scheme.namedonly = info.Flag("namedonly");
    scheme.decodehtml = info.Flag("decodehtml");
    scheme.extra = ExtrasOf(infoNode, kInfoNames);
    // Steps and replacements keep their document order within each kind. WriteScheme puts all
    // replacements before all parsers, so a text that interleaves them comes back regrouped.
    for (pugi::xml_node step : node.children("Parser"))
        scheme.steps.push_back(ReadStep(step));
    for (pugi::xml_node rule : node.children("Replacement"))
        scheme.replacements.push_back(ReadReplacement(rule));
    return scheme;
}

RS_VALUE ReadResultType(pugi::xml_node node, bool global)
{
    const SchemeElement element(node);
    RS_VALUE type;
    type.alias = element.Text("alias");
    type.window = element.Text("window");
    type.global = global;
    // With "Field" as skippedChild, the Field children become RS_FIELD entries and not an extra
    // named Field.
    type.extra = ExtrasOf(node, kResultNames, "Field");
    for (pugi::xml_node fieldNode : node.children("Field")) {
        const SchemeElement property(fieldNode);
        RS_FIELD field;
        field.name = property.Text("name");
        field.cW = property.Number("cW");
        field.cS = property.Number("cS");
        field.unique = property.Flag("unique");
        // The XML name "case" maps to caseSensitive.
        field.caseSensitive = property.Flag("case");
        field.isurl = property.Flag("isurl");
        field.extra = ExtrasOf(fieldNode, kFieldNames);
        type.fields.push_back(std::move(field));
    }
    return type;
}

bool IsBlank(const std::wstring& text)
{
    // Blank means only spaces, tabs, CR, LF and the byte-order mark U+FEFF, so a text holding just
    // a BOM and a newline reads as an empty document.
    return text.find_first_not_of(L" \t\r\n\uFEFF") == std::wstring::npos;
}

// Appends attributes to one element in the order they are put.
class AttributeWriter
{
public:
    explicit AttributeWriter(pugi::xml_node node) : m_node(node) {}

    void Text(const char* name, const std::wstring& value)
    {
        // Wide values are stored as UTF-8 attribute text.
        m_node.append_attribute(name).set_value(ToUtf8(value).c_str());
    }
    void TextIfAny(const char* name, const std::wstring& value)
    {
        if (!value.empty())
            Text(name, value);
    }
    // Flags are written as "1" or "0", and numbers as decimal text.
    void Flag(const char* name, bool value) { m_node.append_attribute(name).set_value(value ? "1" : "0"); }
    void Number(const char* name, int value) { m_node.append_attribute(name).set_value(value); }
    // Extras are written last and verbatim. Because ExtrasOf excluded the known names, they do not
    // repeat an attribute written before them.
    void Extras(const ExtraAttributes& extra)
    {
        for (const auto& [name, value] : extra)
            m_node.append_attribute(name.c_str()).set_value(value.c_str());
    }

private:
    pugi::xml_node m_node;
};

void WriteInfo(pugi::xml_node node, const CP_SCHEME& scheme)
{
    AttributeWriter info(node);
    info.TextIfAny("alias", scheme.alias);
    info.TextIfAny("name", scheme.name);
    info.TextIfAny("description", scheme.description);
    info.Flag("nohtml", scheme.nohtml);
    info.Flag("nocrlf", scheme.nocrlf);
    info.Flag("decode", scheme.decode);
    // decodehtml is written only when true. A missing decodehtml reads back false, so it
    // round-trips either way; the other flags are always written.
    if (scheme.decodehtml)
        info.Flag("decodehtml", true);
    info.Flag("namedonly", scheme.namedonly);
    info.Flag("compiletext", scheme.compiletext);
    // externalonly and externalparser travel together. A scheme without an external parser writes
    // neither, so its externalOnly reads back false.
    if (scheme.usesExternalParser && !scheme.externalParser.empty()) {
        info.Flag("externalonly", scheme.externalOnly);
        info.Text("externalparser", scheme.externalParser);
    }
    info.TextIfAny("result", scheme.result);
    info.Extras(scheme.extra);
}

void WriteStep(pugi::xml_node node, const CP_REGEXP& step)
{
    AttributeWriter parser(node);
    // name is always written, even when empty; the texts after it only when non-empty.
    parser.Text("name", step.name);
    parser.TextIfAny("regexp", step.regexp);
    parser.TextIfAny("result", step.result);
    // The script and the URL limit are written only when both the flag and the text are set.
    if (step.hasScript)
        parser.TextIfAny("jscript", step.jscript);
    if (step.hasUrlLimit)
        parser.TextIfAny("url", step.url);
    parser.Flag("nocrlf", step.nocrlf);
    parser.Flag("compilefullpath", step.compilefullpath);
    parser.Flag("nohtml", step.nohtml);
    parser.Flag("skiponerror", step.skiponerror);
    parser.Flag("jsonly", step.jsonly);
    parser.Number("action", step.action);
    parser.Number("source", step.source);
    parser.Flag("compiletext", step.compiletext);
    parser.Flag("bDecodeEntities", step.bDecodeEntities);
    parser.Flag("bNamedOnly", step.bNamedOnly);
    parser.TextIfAny("NonRemoveTags", step.NonRemoveTags);
    parser.TextIfAny("extDLL", step.extDLL);
    parser.TextIfAny("extFunction", step.extFunction);
    parser.Extras(step.extra);
}

void WriteScheme(pugi::xml_node root, const CP_SCHEME& scheme)
{
    // Info comes first, then every replacement, then every parser, each in list order.
    pugi::xml_node node = root.append_child("Scheme");
    WriteInfo(node.append_child("Info"), scheme);
    for (const CP_REPLACE& rule : scheme.replacements) {
        AttributeWriter replacement(node.append_child("Replacement"));
        replacement.Text("name", rule.name);
        replacement.TextIfAny("search", rule.search);
        replacement.TextIfAny("replace", rule.replace);
        replacement.Flag("useregexp", rule.useregexp);
        replacement.Extras(rule.extra);
    }
    for (const CP_REGEXP& step : scheme.steps)
        WriteStep(node.append_child("Parser"), step);
}

void WriteResultType(pugi::xml_node parent, const RS_VALUE& type)
{
    // alias and window are written even when empty.
    pugi::xml_node node = parent.append_child("Result");
    AttributeWriter result(node);
    result.Text("alias", type.alias);
    result.Text("window", type.window);
    result.Extras(type.extra);
    for (const RS_FIELD& field : type.fields) {
        // Hidden fields are left out of the written document.
        if (field.hidden)
            continue;
        AttributeWriter writer(node.append_child("Field"));
        writer.Text("name", field.name);
        writer.Flag("unique", field.unique);
        writer.Flag("case", field.caseSensitive);
        writer.Flag("isurl", field.isurl);
        writer.Number("cW", field.cW);
        writer.Number("cS", field.cS);
        writer.Extras(field.extra);
    }
}

} // namespace

std::optional<SchemesModel> ReadSchemesXml(const std::wstring& text, bool global,
                                           std::wstring& failure)
{
    SchemesModel model;
    // A blank text returns an empty model without parsing and leaves failure untouched.
    if (IsBlank(text))
        return model;
    pugi::xml_document document;
    // The expected root name follows the group; a text that fails to parse or has another root
    // returns nothing, with failure set by ParseSchemesText.
    if (!ParseSchemesText(text, global ? L"Global" : L"Custom", document, failure))
        return std::nullopt;
    const pugi::xml_node root = document.document_element();
    // Only the first "ResultsScheme" child of the root is read, but every "Scheme" child is.
    for (pugi::xml_node result : root.child("ResultsScheme").children("Result"))
        model.types.push_back(ReadResultType(result, global));
    for (pugi::xml_node scheme : root.children("Scheme"))
        model.schemes.push_back(ReadScheme(scheme, global));
    return model;
}

std::wstring WriteSchemesXml(const SchemesModel& model, bool global)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    // The root name follows the group, matching what ReadSchemesXml expects for the same flag.
    pugi::xml_node root = document.append_child(global ? "Global" : "Custom");
    for (const CP_SCHEME& scheme : model.schemes) {
        // Only schemes of the requested group are written; a model holding both groups needs one
        // call per group.
        if (scheme.global == global)
            WriteScheme(root, scheme);
    }
    // "ResultsScheme" follows the schemes and is written even when no type qualifies.
    pugi::xml_node results = root.append_child("ResultsScheme");
    for (const RS_VALUE& type : model.types) {
        if (type.global == global && !type.hidden)
            WriteResultType(results, type);
    }
    std::ostringstream out;
    // Two-space indentation; FromUtf8 turns the saved UTF-8 bytes back into a wide string.
    document.save(out, "  ", pugi::format_indent,
                  pugi::encoding_utf8);
    return FromUtf8(out.str());
}

std::optional<SchemesModel> ReadSchemesDocuments(const std::wstring& globalText,
                                                 const std::wstring& customText,
                                                 std::wstring& failure)
{
    // The global text is read first; if it fails, the custom text is not read at all and failure
    // describes the global text.
    std::optional<SchemesModel> model = ReadSchemesXml(globalText, true, failure);
    if (!model)
        return std::nullopt;
    std::optional<SchemesModel> custom = ReadSchemesXml(customText, false, failure);
    if (!custom)
        return std::nullopt;
    // Custom schemes and types are appended after the global ones.
    model->Append(std::move(*custom));
    return model;
}
