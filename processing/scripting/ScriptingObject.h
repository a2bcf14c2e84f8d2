#pragma once
// The object scripts know as "zelk3": the current result's fields, page and
// URL, the approval of a filter script, and the engine's actions (queue a
// link, ignore a domain, start, pause or stop the run).
//
// Push gives Duktape the native members, under lower-case names, each bound
// to this object; the host's prelude wraps them in the case-blind "zelk3".
// Arguments coerce as automation did: numbers by ToInt32, texts by ToString,
// a missing text is "", a null text is a TypeError.
//
// Threads: the script's thread; lives as long as the heap it was pushed into.
#include "processing/ResultFields.h"
#include "processing/scripting/ScriptActions.h"

#include <duktape.h>

#include <string>

class ScriptingObject
{
public:
    explicit ScriptingObject(ScriptActions& actions) : m_actions(actions) {}

    void SetDocument(std::wstring document) { m_document = std::move(document); }
    void SetURL(std::wstring url) { m_url = std::move(url); }
    // Not copied: the caller keeps the fields alive while scripts run.
    void SetDataFields(const ResultFields* fields) { m_fields = fields; }

    bool IsApproved() const { return m_approved; }
    void ClearApproval() { m_approved = false; }

    // Pushes an object holding the native members.
    void Push(duk_context* ctx);

private:
    static duk_ret_t Dispatch(duk_context* ctx);
    duk_ret_t Call(duk_context* ctx, int member);

    int AddLinkToQueue(const std::wstring& link);
    int AddDomainToIgnoreList(const std::wstring& domain);

    ScriptActions& m_actions;
    const ResultFields* m_fields = nullptr;
    std::wstring m_document;
    std::wstring m_url;
    bool m_approved = false;
};
