#pragma once
// The page that stands for a redirect to an address the program does not
// download (an e-mail link, an FTP or news address): one link to the target,
// so the parsers still find it. Any thread.
#include <string>
#include <string_view>

// "<html><body><a href="TARGET">TEXT</a></body></html>", where TEXT is the
// target without its first seven characters (the "mailto:" of an e-mail link;
// a shorter target leaves an empty text). Both are HTML-escaped, so a target
// can never add markup of its own.
std::string BuildRedirectLinkPage(std::string_view target);
