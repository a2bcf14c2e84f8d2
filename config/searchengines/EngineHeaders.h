#pragma once
// The extra request headers of an engine ("csHTTPHeaders", written
// "{Name: value}{Name: value}"), checked before anything is sent: a name
// must be an HTTP token and a value must hold no CR, LF or NUL, so text from
// an engine file can never add headers or requests of its own. Pure
// functions; any thread.
#include <string>

// Empty when every header is sound; else why the first one is not.
std::wstring HeaderTextFault(const std::wstring& headers);
