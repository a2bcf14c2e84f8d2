#pragma once
// For the benches that need the toolkit: starts it without passing the
// bench's own arguments on, and ends it when the scope ends.
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>

class ToolkitBench
{
public:
    explicit ToolkitBench(char** argv)
    {
        wxApp::SetInstance(new wxApp);
        int wxArgc = 1; // the arguments are the bench's, not the toolkit's
        m_started = wxEntryStart(wxArgc, argv) && wxTheApp->CallOnInit();
        if (!m_started)
            std::fprintf(stderr, "no display: run under xvfb-run\n");
    }
    ~ToolkitBench()
    {
        if (m_started)
            wxEntryCleanup();
    }
    ToolkitBench(const ToolkitBench&) = delete;
    ToolkitBench& operator=(const ToolkitBench&) = delete;

    bool Started() const { return m_started; }

private:
    bool m_started = false;
};

inline double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
