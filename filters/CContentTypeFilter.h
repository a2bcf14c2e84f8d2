#pragma once
// Decides from the response headers whether a downloaded document may be
// kept: its content type is looked up in the MIME table (filters/MimeTypes.h)
// and allowed by the letter "Y" at that entry's index in "MIMEAllowed". A
// missing, empty or unknown type is answered by "AllowUnknownMIME"; with
// "EnableMIMEFilter" off everything is allowed.
//
// Threads: IsAllowed runs on many download threads at once; LoadSettings on
// the thread that starts a run, possibly while downloads of a paused run are
// still active. The three settings are swapped in as one immutable set, so a
// reader sees either the old or the new set, never a mix.
#include "filters/SettingsSnapshot.h"

#include <optional>
#include <string>
#include <string_view>

class CContentTypeFilter
{
public:
    // Reads "MIMEAllowed", "EnableMIMEFilter" and "AllowUnknownMIME" from
    // theAppSettings. Until the first call every response is allowed.
    void LoadSettings();

    // headers: the raw header text of a response; when it holds several (an
    // interim or proxy answer before the final one), only the block after the
    // last status line counts. contentType receives the type in lower case
    // without parameters when the headers name one, and is left alone
    // otherwise.
    bool IsAllowed(std::wstring_view headers, std::wstring& contentType) const;

    // The value of the final response's "Content-Type" line in lower case,
    // without parameters and surrounding blanks; nothing when there is no
    // such line or its value is empty.
    static std::optional<std::wstring> FindContentType(std::wstring_view headers);

private:
    struct Settings
    {
        bool enabled = false;
        bool unknownAllowed = false;
        std::wstring letters; // as stored: neither checked nor padded
    };

    SettingsSnapshot<Settings> m_settings;
};

extern CContentTypeFilter theContentTypeFilter;
