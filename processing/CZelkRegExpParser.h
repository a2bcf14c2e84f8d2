#pragma once
// One scheme of the schemes document as a parser: pre-processing flags,
// replacement rules and a chain of expression steps. ParsePage prepares
// the page's text (flags in a fixed order, then the rules), lets an external
// parser see it, then runs the chain from the step read last.
//
// Built and refilled by the schemes reader, its variables set by the project
// set-up, both while no run is active (see CZelkParserBase for threads). The
// parser owns its steps and rules.
#include "foundation/LazyRegExp.h"
#include "processing/CZelkParserBase.h"
#include "processing/CZelkRegExp.h"
#include "processing/ZBP_REPLACE_DATA.h"

#include <memory>
#include <vector>

class SchemeElement;

class CZelkRegExpParser : public CZelkParserBase
{
public:
    explicit CZelkRegExpParser(std::wstring name) : CZelkParserBase(std::move(name)) {}

    void SetDecode(bool on) { m_decode = on; }
    void SetDecodeHtml(bool on) { m_decodeHtml = on; }
    void SetNamedOnly(bool on) { m_namedOnly = on; }
    void SetNoHtml(bool on) { m_noHtml = on; }
    void SetNoCrLf(bool on) { m_noCrLf = on; }
    void SetCompileText(bool on) { m_compileText = on; }
    void SetExternalOnly(bool on) { m_externalOnly = on; }

    // Appends a step read from a "Parser" element; its next step is the one
    // appended before it.
    void AddRegExp(const SchemeElement& element);
    // Appends a rule read from a "Replacement" element.
    void AddReplacement(const SchemeElement& element);
    void DeleteAllRegExps() { m_steps.clear(); }
    void DeleteAllReplacements() { m_replacements.clear(); }
    const std::vector<std::unique_ptr<CZelkRegExp, ZelkRelease>>& GetRegExps() const
    {
        return m_steps;
    }

    // Each step's pattern becomes its written expression with the variables
    // put in.
    void ApplyVariables() override;
    void ParsePage(ZK_JOB& job, const PageToParse& page, bool& addLinks, bool& addResults,
                   const std::atomic<int>* stop) override;

protected:
    ~CZelkRegExpParser() override = default;

private:
    struct Replacement
    {
        ZBP_REPLACE_DATA rule;
        LazyRegExp search; // with useregexp: the rule's search, compiled on first use
    };

    // The page as the flags and rules prepare it: text itself when nothing
    // changes it, otherwise owned, so a page is copied only by a pass that
    // changes it. matchable: the matcher takes the result as it is
    // (CompiledRegExp::IsMatchable).
    const std::wstring& Prepare(const PageToParse& page, const ZK_JOB& job,
                                std::wstring& owned, bool& matchable) const;
    // matchable: that of text on entry, of the result on return.
    const std::wstring* ApplyReplacements(const std::wstring* text, std::wstring& owned,
                                          bool& matchable) const;

    std::vector<std::unique_ptr<CZelkRegExp, ZelkRelease>> m_steps;
    std::vector<Replacement> m_replacements;
    bool m_decode = false;
    bool m_decodeHtml = false;
    bool m_namedOnly = false;
    bool m_noHtml = false;
    bool m_noCrLf = false;
    bool m_compileText = false;
    bool m_externalOnly = false;
};
