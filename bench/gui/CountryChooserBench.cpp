// The country lists at their largest: the two-list chooser opened on every
// domain zone of the shipped data, ">>" and OK (the selection text of all
// zones), and the USA page's city box filled with the cities of the state
// that has the most. Prints milliseconds. Run under a display:
// xvfb-run -a bench_CountryChooserBench
#include "bench/gui/ToolkitBench.h"
#include "config/CChoiceItemsLst.h"
#include "config/UsaGeoLists.h"
#include "filters/CCountryData.h"
#include "filters/CUsaGeoData.h"
#include "foundation/BuiltinResources.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    const ToolkitBench toolkit(argv);
    if (!toolkit.Started()) {
        return 1;
    }
    (void)argc;
    const auto xml = FindBuiltinResource("countries.xml");
    if (!xml || !theCountryData.Load(*xml) || !theUsaGeoData.Load(*xml)) {
        std::fprintf(stderr, "the built-in countries.xml does not load\n");
        return 1;
    }
    {
        auto* top = new wxFrame(nullptr, wxID_ANY, "Country lists bench", wxDefaultPosition,
                                wxSize(800, 600));
        top->Show();
        auto* chooser = new CChoiceItemsLst(top);
        chooser->m_header = L"Country\tDomain zone";
        auto start = std::chrono::steady_clock::now();
        chooser->TransferDataToWindow();
        const double opening = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        chooser->OnAddAll();
        chooser->TransferDataFromWindow();
        const double addAll = MillisecondsSince(start);
        std::printf("zones                  %zu\n", theCountryData.GetTables()->zones.size());
        std::printf("chooser opened         %.1f ms\n", opening);
        std::printf(">> and OK              %.1f ms (%zu characters chosen)\n", addAll,
                    chooser->m_selection.size());
        chooser->Destroy();

        std::wstring largest;
        std::size_t cities = 0;
        for (const std::wstring& state : theUsaGeoData.GetStateNames())
            if (const std::size_t count = theUsaGeoData.GetCities(state).size(); count > cities)
                largest = state, cities = count;
        auto* states = new wxChoice(top, wxID_ANY);
        auto* city = new wxComboBox(top, wxID_ANY, "", wxPoint(0, 40));
        FillStates(states, largest);
        start = std::chrono::steady_clock::now();
        FillCities(states, city);
        const double filling = MillisecondsSince(start);
        std::printf("cities of %-12ls %zu filled in %.1f ms\n", largest.c_str(), cities, filling);
        top->Destroy();
    }
    return 0;
}
