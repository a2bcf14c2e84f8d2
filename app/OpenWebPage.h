#pragma once
// Opens an address in the user's default browser. Only http and https
// addresses are opened: links come from crawled pages and from settings that
// a restored backup may set, so nothing else (local files, other programs'
// schemes) may ever be handed to the desktop. UI thread.
#include <functional>
#include <string>

// True when the address was handed to the browser.
bool OpenWebPage(const std::wstring& url);

// Tests replace the desktop's browser; an empty function puts it back.
using WebPageOpener = std::function<bool(const std::wstring& url)>;
void SetWebPageOpener(WebPageOpener opener);
