/*
 * Modal dialog with one check box per copy group. Each box is bound to its m_options entry by a
 * generic validator, so the boxes show m_options when the dialog opens and write back only on OK.
 */
#include "config/searchengines/CSEClipboardSettings.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/valgen.h>

namespace {

constexpr const char* kBoxes[kCopyGroupCount] = {
    "Custom HTTP headers", "Search LINKS RegExp", "Results RegExp (number of found results)",
    "Variable A RegExp",   "Variable B RegExp",   "Formula X",
    "Formula Y",           "Search string format",
};
// Box ids run consecutively from this one, one per group in kBoxes order.
constexpr int kFirstBoxId = 1446;

} // namespace

CSEClipboardSettings::CSEClipboardSettings(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Clipboard Settings")
{
    // Every option starts on, and the caller may overwrite them before ShowModal.
    m_options.fill(true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (int group = 0; group < kCopyGroupCount; ++group) {
        auto* box = new wxCheckBox(this, kFirstBoxId + group, kBoxes[group]);
        // The box reads and writes its option when the dialog opens and on OK.
        box->SetValidator(wxGenericValidator(&m_options[static_cast<std::size_t>(group)]));
        sizer->Add(box, 0, wxALL, 5);
    }
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
}
