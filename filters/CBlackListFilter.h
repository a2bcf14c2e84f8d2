#pragma once
// The queue's last link test: refuses a found link whose URL matches a mask
// of the black list ("BlackListContains", used while "UseBlacklistContains"),
// or none of the white list ("BlackListNotContains", used while
// "UseBlacklistNotContains"; an empty white list refuses everything), or
// that points into a search engine's own site ("NoDirectLinksSearch").
// "search://" links always pass. Masks are matched with WildcardMatch over
// the whole URL. Before the first load the black list is in use (empty) and
// the search-engine test is on.
//
// Threads: asked by every thread that adds links, reloaded on the core's
// thread. The lists are swapped in as a whole; a check works on the set that
// was current when it began, without holding the lock while it matches.
#include "filters/CZelkFilterBase.h"
#include "filters/SettingsSnapshot.h"
#include "foundation/WildcardMaskList.h"

class CBlackListFilter : public CZelkFilterBase
{
public:
    // The registered default of "BlackListContains". Besides the masks for
    // download links and log-out pages it names two whole sites: the Federal
    // Trade Commission, which enforces the rules on commercial e-mail and
    // whose pages list complaint addresses that must never land in a mailing
    // list, and the DoubleClick advertising network, whose pages are ad
    // redirects without contacts.
    static constexpr wchar_t kDefaultBlackList[] = L"*&file=*\r\n"
                                                   L"https://www.ftc.gov/*\r\n"
                                                   L"https://www.doubleclick.net/*\r\n"
                                                   L"*logout*\r\n"
                                                   L"*logoff*\r\n"
                                                   L"*spampoison*\r\n";

    CBlackListFilter();
    ~CBlackListFilter() override = default;

    // Empties both lists.
    void Reset() override;
    bool AcceptJob(const ZK_JOB& job) override;
    void LoadSettings() override;

private:
    struct Lists
    {
        bool useBlack = true;
        bool useWhite = false;
        bool noSearchEngines = true;
        WildcardMaskList black;
        WildcardMaskList white;
    };

    SettingsSnapshot<Lists> m_lists;
};
