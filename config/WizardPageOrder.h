#pragma once
// The order of the new-project wizard's seventeen pages and which of them a
// project's keys make relevant. Next walks this order forward to the next
// page that is shown, Back walks it backward, so Back always retraces Next.
// Pure functions of a settings store; any thread.
#include "foundation/CZelkSettings.h"

#include <bitset>

// Page indexes as the wizard adds its pages.
enum WIZARD_PAGE : int
{
    WIZ_WHAT_SEARCH = 0,
    WIZ_SELECT_TARGET = 1,
    WIZ_DEEP_FILTER = 2,
    WIZ_COUNTRY_EMAILS = 3,
    WIZ_COUNTRY_QUEUE = 4,
    WIZ_USA_GEO = 5,
    WIZ_FAX_HARVESTER = 6,
    WIZ_META_TAG = 7,
    WIZ_LINK_FILTER = 8,
    WIZ_CUSTOM_REGEXP = 9,
    WIZ_HTTP_AUTHORIZATION = 10,
    WIZ_WEB_FORM = 11,
    WIZ_QUEUE_FILTER = 12,
    WIZ_JSCRIPT_FILTER = 13,
    WIZ_KEYWORD_FILTER = 14,
    WIZ_IE_PARSER = 15,
    WIZ_FINISH = 16,
    WIZ_PAGE_COUNT = 17,
};

// Which page indexes the wizard has a page for.
using WizardPageSet = std::bitset<WIZ_PAGE_COUNT>;

// Whether the project's keys make page relevant. Page 0 and the last page
// always are; an e-mail project with United States geography shows nothing
// between its kind pages and the last page.
bool IsWizardPageRelevant(const CZelkSettings& store, int page);

// The page Next leads to from page, or -1 on the last page; pages not in
// present are passed over.
int NextWizardPage(const CZelkSettings& store, int page, const WizardPageSet& present);
// The page Back leads to from page, or -1 when none comes before it.
int PrevWizardPage(const CZelkSettings& store, int page, const WizardPageSet& present);
