#pragma once
// One step of a scheme: takes an input (the text handed to it, the document,
// the page URL or the clipboard), finds every match of its expression, makes
// a result of each from its templates and acts on it; then the chain moves
// on to the step read before it (its next step).
//
// A step may name an external matching library ("extDLL", "extFunction");
// when the library fills the step's table, it matches the pattern in place
// of the built-in expressions.
//
// Threads: built and changed by the schemes reader and the project set-up
// while no run is active; Process is then called by many parsing workers at
// once and only reads the step. Calls into an external library are made one
// at a time per step, so a library never sees its compiled pattern used by
// two threads at once.
#include "foundation/CSectionDebug.h"
#include "foundation/CZelkClassBase.h"
#include "foundation/LazyRegExp.h"
#include "foundation/MatchViews.h"
#include "processing/ZelkExternalParser.h"

#include <cstdint>
#include <string>
#include <vector>

class SchemeElement;
struct ParseRun;

class CZelkRegExp : public CZelkClassBase
{
public:
    // Where the input of a step comes from.
    enum Source : std::int32_t
    {
        kPassedText = 0,  // the text handed to the step
        kDocument = 1,    // the document as the steps have changed it so far
        kResultBlock = 2, // the text handed to it; runs only when handed a result
        kSourceUrl = 3,   // the page's URL
        kClipboard = 4,   // the clipboard text
    };
    // What is done with each result.
    enum Action : std::int32_t
    {
        kSendToNext = 0,      // the next step runs on it
        kReplaceDocument = 1, // the document becomes the result
        kAppendDocument = 2,  // CR LF and the result are appended to the document
        kAddResult = 3,       // its fields go to the results target
        kAddLink = 4,         // it goes to the queue as a link
        kSetClipboard = 5,    // the clipboard becomes the result
        kAppendClipboard = 6, // the result is appended to the clipboard
    };

    explicit CZelkRegExp(std::wstring name) : CZelkClassBase(std::move(name)) {}

    // Fills the step from a "Parser" element; the pattern becomes the
    // written expression. A named external library is loaded and the
    // pattern compiled for it.
    void Load(const SchemeElement& element);
    void SetNext(CZelkRegExp* next) { m_next = next; }
    CZelkRegExp* GetNext() const { return m_next; }
    std::int32_t GetSource() const { return m_source; }

    const std::wstring& GetWrittenRegExp() const { return m_writtenRegExp; }
    const std::wstring& GetPattern() const { return m_pattern.Literal(); }
    void SetPattern(std::wstring pattern) { m_pattern.SetLiteral(std::move(pattern)); }
    // Compiles the pattern again for the external library; nothing without one.
    void CompileExternal();
    bool IsExternalLoaded() const { return m_externalLoaded; }

    // Runs this step on passed (see Source), then the rest of the chain.
    void Process(ParseRun& run, const std::wstring& passed) const;

protected:
    ~CZelkRegExp() override;

private:
    void LoadExternal();
    void ReleaseCompiled();
    bool MatchExternal(ParseRun& run, std::wstring_view input, MatchViews<wchar_t>& matches,
                       std::vector<std::wstring>& texts) const;
    // The text the step matches: a view of its source while the steps it
    // leads to cannot change that source, else a view of owned. matchable:
    // the matcher takes it as it is (CompiledRegExp::IsMatchable).
    std::wstring_view Input(const ParseRun& run, const std::wstring& passed, std::wstring& owned,
                            bool& matchable) const;
    bool IsUrlAccepted(const std::wstring& url) const;
    // Every match's groups, as views of input or of texts; false for a
    // failed step.
    bool Match(ParseRun& run, std::wstring_view input, bool matchable,
               MatchViews<wchar_t>& matches, std::vector<std::wstring>& texts) const;
    void Act(ParseRun& run, const std::wstring& passed,
             std::span<const std::wstring_view> groups) const;
    void MoveOn(ParseRun& run, const std::wstring& passed) const;

    std::int32_t m_source = kPassedText;
    LazyRegExp m_pattern; // compiled on the first page it reads
    std::wstring m_writtenRegExp;
    std::vector<std::wstring> m_templates;
    bool m_jsOnly = false; // kept with the step; processing does not use it
    bool m_skipOnError = false;
    std::wstring m_script;
    std::wstring m_urlMasks;
    bool m_noHtml = false;
    std::wstring m_keptTags;
    bool m_noCrLf = false; // kept with the step; processing does not use it
    bool m_compileText = false;
    bool m_compileFullPath = false; // kept with the step; processing does not use it
    bool m_decodeEntities = false;
    bool m_namedOnly = false;
    std::int32_t m_action = kSendToNext;
    std::wstring m_extDll;
    std::wstring m_extFunction;
    CZelkRegExp* m_next = nullptr;

    ZelkExternalTable m_externalTable{};
    bool m_externalLoaded = false;
    void* m_compiled = nullptr; // the pattern as the library compiled it
    mutable CSectionDebug m_externalLock{L"CZelkRegExp::m_externalLock"};
};
