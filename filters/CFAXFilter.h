#pragma once
// "FAXFilter": the result filter of the phone and fax scheme. A number is
// dropped when its context shows it as the tail of a longer digit run, or
// when it starts with "00" and is too short to be an international number.
// Points and blanks become single hyphens; with "FaxNoDoubleZero" a leading
// "00" becomes "+". Word lists on the context (commas between words, case
// ignored): "FaxContainsString" must occur when "FaxStringMustContains" is
// on, "FaxNotContainsString" must not when "FaxStringNotContains" is on; a
// list without words switches its test off.
//
// Fields: 0 the number as found (may be replaced), 2 the text around it.
// Threads: parsing workers call AcceptResult at once; LoadSettings swaps in
// whole settings.
#include "filters/CZelkFilterBase.h"
#include "filters/SettingsSnapshot.h"

#include <string>
#include <vector>

class CFAXFilter : public CZelkFilterBase
{
public:
    CFAXFilter() : CZelkFilterBase(L"FAXFilter") {}

    bool AcceptResult(const std::wstring& document, const ZK_JOB& job, const std::wstring& linkBase,
                      std::vector<std::wstring>& fields) override;
    void LoadSettings() override;

protected:
    ~CFAXFilter() override = default;

private:
    struct Settings
    {
        bool noDoubleZero = false;
        std::vector<std::wstring> mustContain;    // lower case; empty: test off
        std::vector<std::wstring> mustNotContain; // lower case; empty: test off
    };
    SettingsSnapshot<Settings> m_settings;
};
