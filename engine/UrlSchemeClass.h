#pragma once
// The kinds of address the queue may hold, as far as trust goes: what a web
// page may lead to, and what only the user may start.
#include <string>

enum class SchemeClass
{
    Web,       // http, https, ftp
    LocalFile, // file:
    Pseudo,    // a scheme the pseudo-URL protocols serve ("search:")
    Other,
};

SchemeClass ClassOf(const std::wstring& url);
