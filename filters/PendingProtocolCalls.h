#pragma once
// Calls from the pseudo-URL registry into parts of the program that are not
// built yet. Each answers as the missing object would when it has nothing to
// give; the body becomes the real call when that part exists. Any thread.
#include <string>
#include <string_view>

// The HTML text of a downloaded SWF movie; empty when the movie gives none.
// Not built: empty, so the item delivers no document.
std::string ConvertSwfToHtml(std::string_view movie);
