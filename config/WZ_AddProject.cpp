/*
 * Builds the new-project wizard over one shared settings store. Each page registered at an index
 * is bound to that store, and its Next and Back links are recomputed from the store by LinkPage,
 * which asks WizardPageOrder for neighbours among the registered pages only. OnBeforeChange
 * relinks the page being left and then the page it now leads to, so the move uses links drawn from
 * values just saved. StartPage either shows the WIZ_WHAT_SEARCH page or, for a preset, leaves it
 * first and starts on its successor.
 */
#include "config/WZ_AddProject.h"

#include "foundation/BuiltinResources.h"
#include "foundation/StringResources.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>

namespace {

wxBitmap SideBitmap()
{
    const auto png = FindBuiltinResource("wizard135.png");
    if (!png)
        return wxNullBitmap;
    wxMemoryInputStream stream(png->data(), png->size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

} // namespace

WZ_AddProject::WZ_AddProject(wxWindow* parent, CZelkSettings& store)
    : wxWizard(parent, wxID_ANY, LoadStringResource(137), SideBitmap()), m_store(store)
{
    Bind(wxEVT_WIZARD_BEFORE_PAGE_CHANGED, &WZ_AddProject::OnBeforeChange, this);
}

void WZ_AddProject::RegisterPage(int index, CSettingsPropertyPage* page)
{
    // index must lie in 0..WIZ_PAGE_COUNT-1; the store is attached before Create so the page is
    // built on it.
    m_pages[static_cast<std::size_t>(index)] = page;
    page->m_pSettings = &m_store;
    page->Create(this);
    GetPageAreaSizer()->Add(page);
}

int WZ_AddProject::IndexOf(const wxWizardPage* page) const
{
    for (int i = 0; i < WIZ_PAGE_COUNT; ++i)
        if (page && m_pages[static_cast<std::size_t>(i)] == page)
            return i;
    return -1;
}

void WZ_AddProject::LinkPage(CSettingsPropertyPage* page)
{
    // Only registered slots count as present, so the walk skips indexes without a page.
    WizardPageSet present;
    for (int i = 0; i < WIZ_PAGE_COUNT; ++i)
        present.set(static_cast<std::size_t>(i), m_pages[static_cast<std::size_t>(i)] != nullptr);
    const int index = IndexOf(page);
    const int next = NextWizardPage(m_store, index, present);
    const int prev = PrevWizardPage(m_store, index, present);
    page->SetNextPage(next >= 0 ? Page(next) : nullptr);
    page->SetPrevPage(prev >= 0 ? Page(prev) : nullptr);
}

CSettingsPropertyPage* WZ_AddProject::StartPage()
{
    CSettingsPropertyPage* first = Page(WIZ_WHAT_SEARCH);
    if (!m_preset) {
        LinkPage(first);
        return first;
    }
    // A refusal makes StartPage return null, and Run then returns false without showing the
    // wizard; linking comes after leaving, so GetNext reflects the values page 0 just saved.
    if (!first->LeavePage(1))
        return nullptr;
    LinkPage(first);
    auto* shown = static_cast<CSettingsPropertyPage*>(first->GetNext());
    LinkPage(shown);
    // Back is cut so the skipped page 0 cannot be reached from the first page shown.
    shown->SetPrevPage(nullptr);
    return shown;
}

bool WZ_AddProject::Run()
{
    CSettingsPropertyPage* first = StartPage();
    return first && RunWizard(first);
}

void WZ_AddProject::OnBeforeChange(wxWizardEvent& event)
{
    // Reached only when the page saved and accepted its values.
    auto* page = dynamic_cast<CSettingsPropertyPage*>(event.GetPage());
    // Pages of another class, or not registered here, pass through unrelinked.
    if (page && IndexOf(page) >= 0) {
        LinkPage(page);
        // GetDirection is true for Next; the target is read after relinking, and it is linked too
        // so its own Back and Next are current when it appears.
        wxWizardPage* target = event.GetDirection() ? page->GetNext() : page->GetPrev();
        if (auto* next = dynamic_cast<CSettingsPropertyPage*>(target))
            LinkPage(next);
    }
    // Skip lets default processing continue, so the change goes ahead.
    event.Skip();
}
