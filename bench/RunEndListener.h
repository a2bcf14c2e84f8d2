#pragma once
// For the benchmarks that run the engine: stands for the main window for
// its lifetime and hears the end of a run (the "finished" or "limit
// reached" popup); any other message the engine would show goes to the
// error output. RunToEnd starts a run as the main window's Run command does
// and waits for its end.
#include "engine/CZelkMainCore.h"
#include "engine/CZelkStatus.h"
#include "engine/EngineNotify.h"
#include "foundation/TextCodec.h"
#include "platform/Waitable.h"

#include <chrono>
#include <cstdio>

class RunEndListener : public IEngineNotify
{
public:
    RunEndListener() { EngineNotify::Register(this); }
    ~RunEndListener() override { EngineNotify::Register(nullptr); }

    void PostNotification(std::uint32_t, std::uint32_t textId, std::wstring, std::wstring text,
                          std::uint32_t, int) override
    {
        if (textId == kTextFinished || textId == kTextLimitEnded)
            ended.Set();
        else
            Say(text);
    }
    void PostPopup(std::wstring, std::wstring text, std::uint32_t, int) override { Say(text); }
    void PostReflectStatus() override {}
    void PostUpdateTitle() override {}
    void PostOpenLastFile() override {}
    void PostRunCommand(std::uint32_t) override {}
    void PostSaveAppSettings() override {}
    void PostOpenWebLogin() override {}
    void PostOpenResultView(CZelkVirtualLV*, std::wstring) override {}
    void PostCloseResultViews(CZelkVirtualLV*) override {}

    // The run's seconds. The core reports its end to the main window:
    // SetMainWindow(true) first.
    double RunToEnd(CZelkMainCore& core)
    {
        const auto start = std::chrono::steady_clock::now();
        core.ApplySettingsAsync(true);
        theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
        core.StartProcess();
        ended.Wait();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    platform::Event ended{platform::Event::ResetMode::Manual};

private:
    static constexpr std::uint32_t kTextFinished = 525;
    static constexpr std::uint32_t kTextLimitEnded = 526;

    static void Say(const std::wstring& text)
    {
        std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
    }
};
