#pragma once
// What the domain pages accept as a domain: a text that is exactly the host
// of "http://<text>/index.html", so an entry always matches the links of
// that host. Blanks, "%", "@", ":", "/", tabs and line breaks are refused.
#include <optional>
#include <string>
#include <string_view>

// The text as a host in lower case, or nothing when it is not one.
std::optional<std::wstring> HostOfDomainText(std::wstring_view text);
// The same after a leading scheme ("https://"), anything from the first '/'
// after it and a port are removed: what a user pastes from a browser.
std::optional<std::wstring> HostOfSiteText(std::wstring_view text);
