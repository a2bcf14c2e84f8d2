/*
 * Wraps a LoopbackServer that serves update files under /zelk/, each made by MakeUpdateFile with
 * the chosen fault. OfferAll offers five files, each holding one of the class's marker values
 * (engine id, scheme alias, user agent, ignored host), except countries.xml. That file is the
 * built-in copy, or empty when there is none. SetUpdateServers writes the server list to the
 * program key, where the program reads it.
 */
#include "tests/support/UpdateSite.h"

#include "foundation/BuiltinResources.h"
#include "foundation/CZelkSettings.h"
#include "foundation/DomainHash.h"
#include "foundation/RegistryAccess.h"
#include "platform/TextCodec.h"

std::wstring UpdateSite::ServerAddress() const
{
    return FromUtf8(m_server.Url("/zelk/"));
}

void UpdateSite::Offer(const std::string& fileName, std::string_view text, UpdateFileFault fault)
{
    m_server.SetPage("/zelk/" + fileName, MakeUpdateFile(text, fault), "application/octet-stream");
}

void UpdateSite::OfferAll(UpdateFileFault fault)
{
    const std::string alias = ToUtf8(kSchemeAlias);
    Offer("Engines.xml",
          "<SearchEngines count=\"1\"><Engine uiUniqueID=\"" + std::to_string(kEngineId) +
              "\" csName=\"Loopback engine\" csZelkAlias=\"loopback\"/></SearchEngines>",
          fault);
    Offer("schemes.xml",
          "<Global><Scheme><Info alias=\"" + alias +
              "\" result=\"LoopbackMails\"/><Parser regexp=\"/\\w+@\\w+/\" result=\"${0}\" "
              "action=\"3\"/></Scheme><ResultsScheme><Result alias=\"LoopbackMails\" "
              "window=\"Mails\"><Field name=\"E-mail\" unique=\"1\"/></Result></ResultsScheme>"
              "</Global>",
          fault);
    Offer("countries.xml", FindBuiltinResource("countries.xml").value_or(""), fault);
    Offer("UserAgents.xml",
          "<useragents><user-agent><String>" + ToUtf8(kUserAgent) +
              "</String><Type>R</Type><Description>Loopback</Description></user-agent>"
              "</useragents>",
          fault);
    CZelkSettings settings;
    const std::wstring host = kIgnoredHost;
    settings.SetString(L"IgnoreDomains", host + L"\t1\t2\t" +
                                             std::to_wstring(static_cast<std::int32_t>(
                                                 GetDomainHash(L"http://" + host + L"/", 2))));
    std::string xml;
    // The settings object serialises itself, so settings.xml is in the program's own format.
    settings.SaveToString(xml);
    Offer("settings.xml", xml, fault);
}

void SetUpdateServers(const std::wstring& lines)
{
    RegWriteUserString(L"Software\\Varnholt\\Zelk 3", L"UpdateServers", lines.c_str());
}
