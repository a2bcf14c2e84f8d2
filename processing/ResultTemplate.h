#pragma once
// Expansion of a step's result templates for one match. Pure functions, any
// thread.
//
// Every placeholder is replaced in a single pass from left to right, and
// what is put in is never looked at again: a page text that itself holds
// "${1}" or a variable's name comes out as it stands. At one place the first
// of these that fits wins: "<%CLIPBOARD%>" (the clipboard text), "${k}" with
// k in decimal below the number of groups (group k; group 0 is the whole
// match), then the variables with a non-empty name in list order.
#include "processing/ZBP_CUSTOM_DATA.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A template that is exactly this marks the result's page field.
inline constexpr std::wstring_view kLinkTemplate = L"${link}";
inline constexpr std::wstring_view kClipboardPlaceholder = L"<%CLIPBOARD%>";

std::wstring ExpandResultTemplate(std::wstring_view pattern,
                                  std::span<const std::wstring_view> groups,
                                  std::wstring_view clipboard,
                                  const std::vector<ZBP_CUSTOM_DATA>& variables);

// Only the variables, by the same rules (for a step's written expression).
// A value put between \Q and \E is kept literal even when it holds "\E".
std::wstring ExpandVariables(std::wstring_view text, const std::vector<ZBP_CUSTOM_DATA>& variables);
