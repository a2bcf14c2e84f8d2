#pragma once
// One item of the link queue. The queue owns the stored items; everyone else
// works on copies (a copy duplicates the texts, so it may cross threads).
// Field names are the attribute names of the queue file.
#include "platform/Types.h"

#include <cstdint>
#include <string>

// Values of ZK_JOB::stat.
enum : std::int32_t {
    JS_WAITING = 0, // waiting to be downloaded
    JS_IN_WORK = 1, // handed out: downloading, waiting for parsing or parsing
    JS_DONE = 2,    // processed (also redirected)
    JS_FAILED = 3,  // failed or skipped; err tells which
};

// Codes of ZK_JOB::err with a meaning of their own; every other negative code
// is a download or processing failure.
constexpr HRESULT JOB_REDIRECTED = 3;                           // went on as a new item
constexpr HRESULT JOB_SKIPPED_THIS_SCAN = MakeHResult(0x800C0503u); // marked to skip in this scan
constexpr HRESULT JOB_SKIPPED_BY_RULE = MakeHResult(0x800C0504u);   // skipped by a rule

// Values of ZK_JOB::proxy_index besides the indexes into the proxy list.
constexpr std::int32_t JOB_NO_PROXY = -1;      // goes out directly
constexpr std::int32_t JOB_PROXY_MISSING = -2; // proxies are set up but none was loaded: must fail

// The numbers of a queue item. ZK_JOB adds its texts; the queue stores the
// same numbers beside a compact form of the texts (QueueStoredJob), so the
// two share every field and test below by name.
struct ZK_JOB_NUMBERS
{
    std::uint32_t parent = 0;  // item whose page held this link; 0 for a start item
    std::int32_t dom = 0;      // carried, saved and copied back; nothing interprets it
    std::uint32_t id = 0;      // CRC-32 of the URL's UTF-16LE bytes; 0 = not yet computed
    std::uint32_t dom_id = 0;  // hash of the URL's whole host; 0 = not yet computed
    std::int32_t sz = 0;       // size of the downloaded document in bytes
    std::int32_t stat = JS_WAITING;
    std::int32_t deep = 0;     // link depth: 0 for a start item
    std::int32_t dom_dp = 0;   // changes of domain on the way from the start item
    HRESULT err = 0;           // last result code; 0 none
    std::int32_t i_res = 0;    // results found on the page
    std::int32_t i_ures = 0;   // results added from the page
    std::int32_t i_lnk = 0;    // links found on the page
    std::int32_t i_ulnk = 0;   // links added from the page
    std::int32_t retr = 0;     // download attempts so far
    std::int32_t cp = 0;       // code page of the document; 0 unknown
    std::int32_t proxy_index = JOB_NO_PROXY; // into the proxy list, or one of the two above
    std::int32_t parse_pending = 0; // nonzero while waiting for or in parsing

    // A failed item counts as skipped for these two codes, otherwise as bad.
    bool IsSkipped() const
    {
        return stat == JS_FAILED && (err == JOB_SKIPPED_THIS_SCAN || err == JOB_SKIPPED_BY_RULE);
    }
    bool IsBad() const { return stat == JS_FAILED && !IsSkipped(); }
};

struct ZK_JOB : ZK_JOB_NUMBERS
{
    std::wstring url;          // also a "search://" pseudo-URL
    std::wstring ref;          // referrer sent with the request
    std::wstring lang;         // language tag as found on the page
    std::wstring mime;         // MIME type as the server reported it
};
