#pragma once
// The status text a finished download hands its callback (code 0): one line
// per result the download object can end with. Any thread.
#include "platform/Types.h"

// The text for hr; "ERROR: Unknown error code" for a result no row holds.
// The text is static and lives for the whole run.
const wchar_t* GetDownloadStatusText(HRESULT hr);

// The text of a download that ended because it stayed idle after an abort.
inline constexpr wchar_t kDownloadStatusTimeout[] = L"timeout";
// The text of a start without an address.
inline constexpr wchar_t kDownloadStatusWrongUrl[] = L"Wrong Url";
