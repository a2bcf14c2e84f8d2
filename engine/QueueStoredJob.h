#pragma once
// A queue item as the queue stores it: ZK_JOB's numbers as they are, and its
// four texts (URL, referrer, language, MIME type) in one allocation, a byte a
// character when every character of them is below 256 (nearly every web
// address), four bytes a character otherwise. Texts read back exactly as they
// were given, whatever they hold.
//
// A queue holds one per link it has seen, most of them never downloaded: a
// ZK_JOB's four strings cost 128 bytes empty and four bytes a character.
//
// Threads: none of its own; the item table guards it.
#include "engine/ZK_JOB.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct QueueStoredJob : ZK_JOB_NUMBERS
{
    // Numbers and texts of job; the texts are encoded anew.
    void Assign(const ZK_JOB& job);
    // out becomes the item (its strings' room is reused).
    void CopyTo(ZK_JOB& out) const;
    ZK_JOB ToJob() const;

    std::wstring Url() const { return Text(kUrl); }
    bool UrlEquals(std::wstring_view url) const { return TextEquals(kUrl, url); }
    bool UrlIsEmpty() const { return TextSize(kUrl) == 0; }
    void SetLanguage(std::wstring_view lang);

private:
    enum Field : std::size_t
    {
        kUrl,
        kRef,
        kLang,
        kMime,
        kFieldCount
    };
    // The block: the texts' lengths, a flag for wide characters, then the
    // characters of each text in turn.
    struct Header
    {
        std::uint32_t length[kFieldCount];
        std::uint32_t wide;
    };

    void Encode(const std::wstring_view (&texts)[kFieldCount]);
    std::size_t TextSize(Field field) const;
    bool IsWide() const;
    std::size_t Offset(Field field) const;
    bool TextEquals(Field field, std::wstring_view text) const;
    void ReadText(Field field, std::wstring& out) const;
    std::wstring Text(Field field) const;

    std::unique_ptr<std::byte[]> m_texts; // null: every text empty
};
