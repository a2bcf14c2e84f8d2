#pragma once
// The pages that edit a domain list or the anti-flood list alone, as the
// monitor panel's items and the queue's list commands open them.
//
// A domain list opens in project mode while a project is open: the page
// shows the application's entries and the project's together, and after OK
// the user's changes are laid over both live lists (entries the engine added
// meanwhile stay), the settings file is written, the engine re-reads the
// settings and, when the page's box asks for it, filters the waiting links
// by the list. Without a project it edits the application's list alone. No
// staging copy of the application's list is ever left in a store.
//
// The anti-flood page opens on the application settings with a site offered
// for adding and the limits switched on; after OK the project is marked
// changed, the settings file written and the engine told.
//
// UI thread; modal. True when the user confirmed the page.
#include <string>

class ST_IgnoreDomains;
class wxWindow;

enum class DomainList
{
    Ignore,
    Block
};

// The page of a list, not yet built (the block list with its caption and
// keys); the caller owns it.
ST_IgnoreDomains* MakeDomainListPage(DomainList list);

// url: a link whose host is offered for adding (may be empty).
bool RunDomainListPage(DomainList list, const std::wstring& url, wxWindow* parent);
// host: offered for adding (may be empty).
bool RunAntiFloodPage(const std::wstring& host, wxWindow* parent);
