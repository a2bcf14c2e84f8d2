#pragma once
// The ribbon of the main window, built one page per function: "File" (the
// application menu's commands and the recent projects), "Project" (run
// control, status, bandwidth), "Edit" (the queue and the active list) and
// "Help". Buttons carry the command ids of CommandIds.h and the captions of
// the command-state table; clicks and drop-downs reach the frame as ribbon
// events. UI thread.
#include <vector>

class C2DPushGraph;
class CCommandStateTable;
class wxWindow;
class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonPage;
class wxRibbonPanel;

struct RIBBON_BUILD
{
    wxRibbonBar* bar = nullptr;
    const CCommandStateTable* commands = nullptr;
    bool showDeveloperArea = false;             // registry "ShowBoostStat"
    std::vector<wxRibbonButtonBar*> buttonBars; // every bar made, for caption changes
    C2DPushGraph* speedGraph = nullptr;         // in the "Status" group
};

// The whole ribbon; its button bars are handed back for caption changes,
// and its speed graph for sampling.
wxRibbonBar* BuildMainRibbon(wxWindow* parent, const CCommandStateTable& commands,
                             std::vector<wxRibbonButtonBar*>& buttonBars,
                             C2DPushGraph*& speedGraph);

wxRibbonPage* BuildFilePage(RIBBON_BUILD& build);
wxRibbonPage* BuildProjectPage(RIBBON_BUILD& build);
wxRibbonPage* BuildEditPage(RIBBON_BUILD& build);
wxRibbonPage* BuildHelpPage(RIBBON_BUILD& build);

// Helpers of the page builders.
// The width a group needs to show its whole title in the ribbon's label font;
// the groups made here are never narrower.
int RibbonTitleWidth(const wxRibbonPanel& panel);
wxRibbonButtonBar* AddButtonBar(RIBBON_BUILD& build, wxRibbonPage* page, int titleStringId);
// The same with a caption of a command as the panel's title.
wxRibbonButtonBar* AddButtonBarTitled(RIBBON_BUILD& build, wxRibbonPage* page, int commandId);
enum class ButtonKind
{
    Large,
    Small,
    Dropdown,
    SmallDropdown,
    Hybrid,
    Toggle // large, shows the command's checked state
};
void AddCommand(RIBBON_BUILD& build, wxRibbonButtonBar* bar, int id, ButtonKind kind);
