#pragma once
// Base of the parsers: turns one downloaded document into results and
// links. It owns the parser's variables and an optional external parser;
// its result filters and its results target (a result store) are registered
// objects it only points to.
//
// Results and links reach AddResult and AddLink of the handler, which is the
// parser itself unless the parser serves another one as its external parser.
//
// Threads: the parsing workers call ParsePage, AddResult and AddLink of
// the same parser at once; all state of one document is local to the call,
// the parser itself is only read. Everything else (filters, variables,
// results target, external parser) is changed only while no run is active,
// by the thread that loads schemes or prepares the project.
#include "engine/ZK_JOB.h"
#include "foundation/CZelkClassBase.h"
#include "processing/PageToParse.h"
#include "processing/ZBP_CUSTOM_DATA.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CZelkFilterBase;
class CZelkResultsBase;

class CZelkParserBase : public CZelkClassBase
{
public:
    explicit CZelkParserBase(std::wstring name);

    // Obtains the external parser named by SetExternalParserName when none
    // is attached yet, then initialises it.
    void Initialize() override;

    // A found result: asks the result filters (with a job; the first refusal
    // drops it; a filter may rewrite fields), then adds it to the results
    // target. linkBase is the page's link base (LinkBaseOf; empty: the job's
    // URL). The row's key, 0 when nothing was stored.
    virtual std::uint32_t AddResult(const ZK_JOB* job, std::vector<std::wstring>& fields,
                                    const std::wstring& text, const std::wstring& linkBase);
    // A link found on the page of job, resolved against baseUrl, offered to
    // the queue (its link filters, then the queue itself). True when queued.
    // With the project's job limit reached it sets the "no new links" status
    // flag and refuses.
    virtual bool AddLink(const ZK_JOB* job, const std::wstring& link, const std::wstring& baseUrl);
    virtual void SetResults(CZelkResultsBase* store) { m_results = store; }
    virtual CZelkResultsBase* GetResults() const { return m_results; }
    // Forwarded to the external parser; nothing else calls it.
    virtual void Notify(std::int32_t first, std::int32_t second, std::int32_t third);
    // Parses page, the decoded page of job (a worker's copy whose counters
    // grow). addLinks and addResults say whether links and results may still
    // be added; a step may clear addLinks. A non-zero *stop (stop may be
    // null) abandons the document. Base: the external parser parses.
    virtual void ParsePage(ZK_JOB& job, const PageToParse& page, bool& addLinks, bool& addResults,
                           const std::atomic<int>* stop);
    // ParsePage of text alone, for a caller with one parser and one page.
    void ParseDocument(ZK_JOB& job, const std::wstring& text, bool& addLinks, bool& addResults,
                       const std::atomic<int>* stop);
    // Puts the variables into the expressions; nothing in the base.
    virtual void ApplyVariables() {}

    // Drops the current external parser; then, when source hands out
    // parsers, takes a new one from it, whose results go to owner (to the
    // new parser itself when owner is null).
    void AttachExternalParser(CZelkClassBase* source, CZelkParserBase* owner);
    void SetExternalOwner(CZelkParserBase* owner);
    CZelkParserBase* GetHandler() const { return m_handler; }
    void SetExternalParserName(std::wstring name) { m_externalParserName = std::move(name); }
    bool HasExternalParser() const { return m_attached && m_external; }

    // Filters are not owned; a null filter is ignored.
    void AddFilter(CZelkFilterBase* filter);
    void ClearFilters() { m_filters.clear(); }
    // Each filter reads its settings again.
    void ResetFilters();

    void AddVariable(std::wstring name, std::wstring value);
    void DeleteAllVariables() { m_variables.clear(); }
    const std::vector<ZBP_CUSTOM_DATA>& GetVariables() const { return m_variables; }

protected:
    ~CZelkParserBase() override = default;

private:
    CZelkParserBase* m_handler;
    std::unique_ptr<CZelkParserBase, ZelkRelease> m_external;
    bool m_attached = false;
    std::wstring m_externalParserName;
    std::vector<CZelkFilterBase*> m_filters;
    CZelkResultsBase* m_results = nullptr;
    std::vector<ZBP_CUSTOM_DATA> m_variables;
};
