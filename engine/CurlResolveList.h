#pragma once
// Host names the downloads resolve to fixed addresses, as libcurl's resolve
// list writes them ("host:port:address"). The program sets none; tests map
// their sites' names (www.shop.de) to loopback addresses, so nothing is
// looked up outside the machine.
//
// Threads: set from any thread; each request takes the list as it is when
// the request is prepared.
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

class CurlResolveList
{
public:
    explicit CurlResolveList(const std::vector<std::string>& entries);
    ~CurlResolveList();
    CurlResolveList(const CurlResolveList&) = delete;
    CurlResolveList& operator=(const CurlResolveList&) = delete;

    // Null for an empty list.
    curl_slist* Entries() const { return m_entries; }

private:
    curl_slist* m_entries = nullptr;
};

// Empty removes every entry.
void SetCurlResolveList(const std::vector<std::string>& entries);
// The current list; null while there is none.
std::shared_ptr<const CurlResolveList> GetCurlResolveList();
