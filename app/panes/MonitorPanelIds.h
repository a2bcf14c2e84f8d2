#pragma once
// The groups and items of the project monitor panel. Each id is the string
// id of its caption; the main window tells the clicked links apart by them.
#include "platform/Types.h"

namespace MonitorPanelIds {

// The colour of the lines that are links.
inline constexpr COLORREF kLinkColour = 0xC00000;

// Groups.
inline constexpr int kGroupProject = 462;     // "Project info & statistics"
inline constexpr int kGroupWorkspace = 174;   // "Workspace limits"
inline constexpr int kGroupOtherLimits = 461; // "Other limits"
inline constexpr int kGroupFilters = 463;     // "Filters"

// Items.
inline constexpr int kProject = 467;
inline constexpr int kResultsFound = 470;
inline constexpr int kProcessed = 460;
inline constexpr int kBadLinks = 451;
inline constexpr int kIgnoredLinks = 464;
inline constexpr int kBytesReceived = 453;
inline constexpr int kActiveJobsLimit = 449;
inline constexpr int kQueueListLimit = 468;
inline constexpr int kResultsLimit = 471;
inline constexpr int kDocumentSizeLimit = 455;
inline constexpr int kAntiFlood = 450;
inline constexpr int kDeepScan = 454;
inline constexpr int kDocumentsPerDomain = 456;
inline constexpr int kBlacklistDomains = 607;
inline constexpr int kIgnoreList = 193;
inline constexpr int kUrlFilter = 452;
inline constexpr int kQueueFilter = 603;
inline constexpr int kDocumentType = 457;
inline constexpr int kExecuteJs = 604;
inline constexpr int kActiveScript = 246;
inline constexpr int kReplacement = 469;
inline constexpr int kMimeFilter = 466;
inline constexpr int kKeywordFilter = 465;
inline constexpr int kCountryFilter = 458;
inline constexpr int kFaxFilter = 459;
inline constexpr int kLinksFilter = 209;

// Texts.
inline constexpr int kNoActiveProject = 442;
inline constexpr int kOff = 536;

} // namespace MonitorPanelIds
