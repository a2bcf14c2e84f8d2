#pragma once
// One run of a user's script: a result store's filter (it keeps a result by
// calling zelk3.Approve()) or a scheme step's script (its completion value,
// the value of its last expression statement, becomes the step's result).
//
// A host serves one run, made, run and destroyed on the caller's thread; Run
// is synchronous: the script has ended when it returns. Each run has a heap
// of its own with a time limit (kTimeLimit) and a memory limit
// (kMemoryLimit); passing either ends the script as an execution error.
// Scripts see only "zelk3": no files, network or processes.
#include "processing/ResultFields.h"
#include "processing/scripting/ScriptActions.h"
#include "processing/scripting/ScriptingObject.h"

#include <chrono>
#include <cstddef>
#include <string>

class ScriptHost
{
public:
    // Error states; GetErrorText gives the text of each.
    enum State
    {
        kNoError = 0,
        kBadObjectState = 1, // not set by the host
        kBadParameter = 2,   // not set by the host
        kOutOfMemory = 3,    // not set by the host
        kEngineFailed = 4,   // the engine could not be made
        kParseError = 5,     // the script did not compile
        kNoScript = 6,       // no script was given
        kExecutionError = 7, // the script failed while running, or hit a limit
    };

    static constexpr std::chrono::milliseconds kTimeLimit{1000};
    static constexpr std::size_t kMemoryLimit = 32u << 20;

    explicit ScriptHost(ScriptActions& actions);

    void SetDocument(std::wstring document) { m_object.SetDocument(std::move(document)); }
    void SetURL(std::wstring url) { m_object.SetURL(std::move(url)); }
    // Not copied: the caller keeps them alive while the host lives.
    void SetDataFields(const ResultFields* fields) { m_object.SetDataFields(fields); }

    // Runs the script (null: no script). True when it compiled and started;
    // a failure while running leaves true with state kExecutionError.
    bool Run(const std::wstring* script);
    bool Run(const std::wstring& script) { return Run(&script); }

    bool IsDone() const { return m_done; }
    bool Succeeded() const { return m_state == kNoError; }
    int GetState() const { return m_state; }
    bool IsApproved() const { return m_object.IsApproved(); }
    const std::wstring& GetOutput() const { return m_output; }
    // The text of the state into text; with no error text stays as it was.
    void GetErrorText(std::wstring& text) const;

    // What stops the script from running, for its editor: a syntax error
    // with its line, or an object of the older engine that does not exist
    // here (ActiveXObject, GetObject, WScript). Empty when nothing does.
    // Compiles in a heap of its own with the run's limits.
    static std::wstring CheckScript(const std::wstring& script);

private:
    void Fail(int state, duk_context* ctx, int limit);

    ScriptingObject m_object;
    std::wstring m_script;
    std::wstring m_output;
    std::wstring m_description;
    int m_state = kNoError;
    bool m_done = false;
};
