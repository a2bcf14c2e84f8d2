#pragma once
// The main window's title: "Zelk 3" without a project; otherwise the
// project's name (the file title of its file, "Untitled" without one), "*"
// while it has unsaved changes, " - " and "Zelk 3". Any thread (pure).
#include <cstdint>
#include <string>

std::wstring MakeMainWindowTitle(std::uint32_t projectFlags, const std::wstring& projectFileName,
                                 const std::wstring& programTitle);

// The project's name: the file title of its file, "Untitled" without one.
std::wstring ProjectDisplayName(const std::wstring& projectFileName);
