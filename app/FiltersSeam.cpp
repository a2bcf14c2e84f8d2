#include "app/FiltersSeam.h"

void RegisterLinkFilters() {}

void LoadBlockReasonTexts(const std::function<std::optional<std::wstring>(std::uint32_t)>&) {}
