#pragma once
// The six themes of the ribbon are colour schemes of its art provider: blue
// (610) is built in, the others (611 to 615) come from the resources. UI
// thread.
class CZelkResources;
class wxRibbonBar;

inline constexpr int kFirstTheme = 610;
inline constexpr int kLastTheme = 615;

// Colours the ribbon with the theme; false (and nothing changed) for an id
// that is no theme or whose colours the resources lack.
bool ApplyRibbonTheme(wxRibbonBar& bar, int themeId, const CZelkResources& resources);
