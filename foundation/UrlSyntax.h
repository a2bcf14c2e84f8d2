#pragma once
// The quick syntax check of a URL text that links and typed addresses pass
// before anything else looks at them; it does not parse the URL. Stateless.
#include <string_view>

// Valid when:
// - the scheme, the text before the first "://", has 3 to 32 characters; a
//   text without "://" is invalid when a scheme is required;
// - no '?' or '#' comes before that "://";
// - the host part (after any "user:password@", outside an IPv6 literal's
//   brackets) holds no ':' at all when there is no scheme, and otherwise at
//   most one, followed by a port of 2 to 5 digits with a value of 1 to 65535.
bool CheckUrlSyntax(std::wstring_view text, bool schemeRequired);
