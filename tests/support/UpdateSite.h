#pragma once
// An update server on a loopback address: it offers the start-up update's
// data files under "/zelk/", packed and signed with the test key (or with a
// fault), and answers 404 for files it does not have. Its address goes into
// the user's key tree ("UpdateServers") where the program reads it.
#include "tests/support/LoopbackServer.h"
#include "tests/support/UpdateFiles.h"

#include <string>
#include <string_view>

class UpdateSite
{
public:
    explicit UpdateSite(std::string address = "127.0.0.1") : m_server(std::move(address)) {}

    // "http://127.0.0.1:port/zelk/"
    std::wstring ServerAddress() const;
    void Offer(const std::string& fileName, std::string_view text,
               UpdateFileFault fault = UpdateFileFault::None);
    // Every file with its marker (below), with the fault.
    void OfferAll(UpdateFileFault fault = UpdateFileFault::None);
    LoopbackServer& Server() { return m_server; }

    // What the files of OfferAll hold that no built-in copy does.
    static constexpr unsigned kEngineId = 4242;
    static constexpr wchar_t kSchemeAlias[] = L"LoopbackMail";
    static constexpr wchar_t kUserAgent[] = L"LoopbackAgent/1.0";
    static constexpr wchar_t kIgnoredHost[] = L"loopback-ignored.example";

private:
    LoopbackServer m_server;
};

// Sets "UpdateServers" of the program key in the current user's key tree.
void SetUpdateServers(const std::wstring& lines);
