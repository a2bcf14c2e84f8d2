#pragma once
// Extra request headers given as text ("{Name: value}{Name: value}", an
// engine's csHTTPHeaders or a download's extra headers). A header whose
// name is not an HTTP token, or whose text holds CR, LF or NUL, could add
// headers or requests of its own: it is named as a fault before anything is
// sent, and never becomes a request line. Pure functions; any thread.
#include <string>

// Empty when every header is sound; else why the first one is not.
std::wstring HeaderTextFault(const std::wstring& headers);
// The sound headers as request lines, each ending in CR LF; the others
// dropped.
std::wstring SoundHeaderLines(const std::wstring& headers);
