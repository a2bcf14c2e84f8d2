#pragma once
// Lists typed one entry per line, stored with "\r\n" between lines as the
// settings files have always held them; the edit shows them with the
// toolkit's "\n". Saving trims line breaks and blanks at both ends of the
// whole text only. UI thread.
class CSettingsPropertyPage;

void LoadEditLines(CSettingsPropertyPage& page, int id, const wchar_t* key);
void SaveEditLines(CSettingsPropertyPage& page, int id, const wchar_t* key);
