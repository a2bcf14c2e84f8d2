#pragma once
// What start-up asks of the filters.
//
// Seam: the link filters and the block-reason table are their own pieces of
// work; until they land there is nothing to register and no table to
// translate. Replace the bodies with their calls. UI thread, at start.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Registers the built-in link filters "filter.Links" and "filter.AbsolutePaths".
void RegisterLinkFilters();
// Gives the block reasons the texts of the active string table.
void LoadBlockReasonTexts(const std::function<std::optional<std::wstring>(std::uint32_t)>& load);
