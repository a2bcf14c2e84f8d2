#pragma once
// Waiting for a script's answer from an HTML control while the program's
// loop runs.
#include "app/browser/CHtmlCtrl.h"
#include "tests/app/AppRunner.h"
#include "tests/support/LoopbackServer.h"

#include <functional>
#include <optional>
#include <string>

struct ScriptAnswer
{
    bool answered = false;
    bool ok = false;
    std::wstring text;
};

// Starts an asynchronous call with a callback and pumps until it answered.
inline ScriptAnswer RunAndWait(AppRunner& runner,
                               const std::function<void(CHtmlCtrl::ScriptDone)>& start)
{
    auto answer = std::make_shared<ScriptAnswer>();
    start([answer](bool ok, const std::wstring& text) {
        answer->answered = true;
        answer->ok = ok;
        answer->text = text;
    });
    runner.PumpUntil([&] { return answer->answered; });
    return *answer;
}

inline ScriptAnswer RunAndWait(AppRunner& runner, CHtmlCtrl& html, const std::string& script)
{
    return RunAndWait(runner, [&](CHtmlCtrl::ScriptDone done) { html.RunScript(script, done); });
}

// An address on 127.0.0.1 whose port refuses connections: a server's port
// after it stopped. (Browsers never connect to well-known ports such as 1.)
inline std::string RefusedUrl(const std::string& path)
{
    return LoopbackServer().Url(path);
}
