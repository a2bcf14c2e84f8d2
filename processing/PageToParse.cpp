#include "processing/PageToParse.h"

#include "foundation/CompiledRegExp.h"
#include "foundation/FoundLinks.h"
#include "processing/PendingSubsystems.h"

const std::wstring& PageToParse::LinkBase() const
{
    if (!m_linkBase) {
        // A pseudo-URL page came from the address its handler sent the
        // request to (a people search's result page from the service): its
        // relative links lead there.
        const std::wstring address = TranslateProtocolUrl(m_url);
        m_linkBase = LinkBaseOf(m_text, address.empty() ? m_url : address);
    }
    return *m_linkBase;
}

bool PageToParse::IsMatchable() const
{
    if (!m_matchable)
        m_matchable = CompiledRegExp<wchar_t>::IsMatchable(m_text);
    return *m_matchable;
}
