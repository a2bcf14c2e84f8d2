#pragma once
// "FilterEmailSyntax": drops found e-mail addresses that cannot be real and
// cuts markup off the end of those that ran into it. With "ValidateEmail"
// (project) on, an address is dropped when it has 257 characters or more,
// one of !"#$%^&*()={}[];'<>? among its first seven characters, no "@"
// after its first character, nothing after the "@", no point in the domain
// after its first character, or a top-level domain (from the last point, in
// lower case) that the country data's zones lack. Such a character later on
// cuts the address there, and the rest is kept in lower case. While no zones
// are loaded, the top-level domain is not judged.
//
// Threads: parsing workers call AcceptResult at once; LoadSettings swaps in
// whole settings.
#include "filters/CZelkFilterBase.h"
#include "filters/SettingsSnapshot.h"

#include <string>
#include <unordered_set>

class CFilterEmailSyntax : public CZelkFilterBase
{
public:
    CFilterEmailSyntax() : CZelkFilterBase(L"FilterEmailSyntax") {}

    bool AcceptResult(const std::wstring& document, const ZK_JOB& job, const std::wstring& linkBase,
                      std::vector<std::wstring>& fields) override;
    // Reads "ValidateEmail"; fills the zones from the country data while
    // they are empty.
    void LoadSettings() override;

protected:
    ~CFilterEmailSyntax() override = default;

private:
    struct Settings
    {
        bool enabled = false;
        std::unordered_set<std::wstring> zones;
    };
    SettingsSnapshot<Settings> m_settings;
};
