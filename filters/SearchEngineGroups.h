#pragma once
// The groups a search engine can belong to, in their fixed order: five
// special groups, then one per country code ("[de] Germany"), in ascending
// order of code. Constant data; any thread.
#include <cstddef>
#include <span>

constexpr std::size_t kSpecialSearchEngineGroups = 5;
constexpr std::size_t kUnknownEngineGroup = 1;
constexpr std::size_t kDeadEngineGroup = 2;

std::span<const wchar_t* const> AllSearchEngineGroups();
