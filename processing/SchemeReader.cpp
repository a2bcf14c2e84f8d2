/*
 * Fills a parser from one scheme element. It needs an Info element, then clears the parser's steps
 * and replacements, sets its flags and external parser name from Info, and adds each Parser and
 * Replacement child through the parser's own readers.
 */
#include "processing/SchemeReader.h"

#include "processing/CZelkRegExpParser.h"
#include "processing/SchemeElement.h"

bool ReadSchemeInto(CZelkRegExpParser& parser, pugi::xml_node scheme)
{
    const pugi::xml_node infoNode = scheme.child("Info");
    if (!infoNode)
        return false;
    // Clearing only after Info is found keeps a scheme without one from emptying the parser.
    parser.DeleteAllRegExps();
    parser.DeleteAllReplacements();

    const SchemeElement info(infoNode);
    parser.SetDecode(info.Flag("decode"));
    parser.SetDecodeHtml(info.Flag("decodehtml"));
    parser.SetNamedOnly(info.Flag("namedonly"));
    parser.SetNoCrLf(info.Flag("nocrlf"));
    parser.SetNoHtml(info.Flag("nohtml"));
    parser.SetCompileText(info.Flag("compiletext"));
    parser.SetExternalOnly(info.Flag("externalonly"));
    parser.SetExternalParserName(info.Text("externalparser"));

    for (pugi::xml_node step : scheme.children("Parser"))
        parser.AddRegExp(SchemeElement(step));
    for (pugi::xml_node rule : scheme.children("Replacement"))
        parser.AddReplacement(SchemeElement(rule));
    return true;
}
