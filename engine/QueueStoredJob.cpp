/*
 * Packs a job's four texts into one block: a header of lengths and a wide flag, followed by the
 * characters, one byte each when every character fits in a byte. Assign and SetLanguage rebuild
 * the block through Encode. The readers find a text by summing the lengths before it, and widen
 * narrow bytes back to wchar_t.
 */
#include "engine/QueueStoredJob.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

void QueueStoredJob::Assign(const ZK_JOB& job)
{
    // Copies only the ZK_JOB_NUMBERS part; the strings go through Encode.
    static_cast<ZK_JOB_NUMBERS&>(*this) = job;
    const std::wstring_view texts[kFieldCount] = {job.url, job.ref, job.lang, job.mime};
    Encode(texts);
}

void QueueStoredJob::CopyTo(ZK_JOB& out) const
{
    static_cast<ZK_JOB_NUMBERS&>(out) = *this;
    ReadText(kUrl, out.url);
    ReadText(kRef, out.ref);
    ReadText(kLang, out.lang);
    ReadText(kMime, out.mime);
}

ZK_JOB QueueStoredJob::ToJob() const
{
    ZK_JOB job;
    CopyTo(job);
    return job;
}

void QueueStoredJob::SetLanguage(std::wstring_view lang)
{
    // An unchanged language keeps the block as it is, with no new allocation.
    if (TextEquals(kLang, lang))
        return;
    // The stored texts may be bytes rather than wchar_t, so they are decoded into owned strings
    // before being passed as views.
    const std::wstring url = Text(kUrl);
    const std::wstring ref = Text(kRef);
    const std::wstring mime = Text(kMime);
    const std::wstring_view texts[kFieldCount] = {url, ref, lang, mime};
    Encode(texts);
}

void QueueStoredJob::Encode(const std::wstring_view (&texts)[kFieldCount])
{
    std::size_t characters = 0;
    bool wide = false;
    for (std::wstring_view text : texts) {
        characters += text.size();
        wide = wide || std::any_of(text.begin(), text.end(), [](wchar_t c) {
                           return static_cast<std::uint32_t>(c) > 0xFF;
                       });
    }
    // When all four texts are empty there is no block at all, and every reader treats that as
    // empty texts.
    if (characters == 0) {
        m_texts.reset();
        return;
    }
    const std::size_t unit = wide ? sizeof(wchar_t) : 1;
    // Example: a url of 6, ref of 0, lang of 2 and mime of 9 narrow characters take
    // sizeof(Header), 20 bytes, plus 17.
    auto block = std::make_unique_for_overwrite<std::byte[]>(sizeof(Header) + characters * unit);
    Header header{};
    header.wide = wide ? 1 : 0;
    std::byte* at = block.get() + sizeof(Header);
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        const std::wstring_view text = texts[field];
        header.length[field] = static_cast<std::uint32_t>(text.size());
        if (wide) {
            std::memcpy(at, text.data(), text.size() * sizeof(wchar_t));
        } else {
            // This is lossless, because narrow storage is chosen only when every character is at
            // most 0xFF.
            for (std::size_t i = 0; i < text.size(); ++i)
                at[i] = static_cast<std::byte>(text[i]);
        }
        at += text.size() * unit;
    }
    // The header is written with memcpy and read back the same way, so no aligned Header object is
    // assumed inside the byte block.
    std::memcpy(block.get(), &header, sizeof header);
    m_texts = std::move(block);
}

std::size_t QueueStoredJob::TextSize(Field field) const
{
    if (!m_texts)
        return 0;
    std::uint32_t length = 0;
    std::memcpy(&length, m_texts.get() + offsetof(Header, length) + field * sizeof length,
                sizeof length);
    return length;
}

std::size_t QueueStoredJob::Offset(Field field) const
{
    std::size_t characters = 0;
    for (std::size_t before = 0; before < field; ++before)
        characters += TextSize(static_cast<Field>(before));
    // Example: Offset(kLang) with a narrow url of 6 and ref of 0 is 20 + 6 = 26.
    return sizeof(Header) + characters * (IsWide() ? sizeof(wchar_t) : 1);
}

bool QueueStoredJob::IsWide() const
{
    if (!m_texts)
        return false;
    std::uint32_t wide = 0;
    std::memcpy(&wide, m_texts.get() + offsetof(Header, wide), sizeof wide);
    return wide != 0;
}

bool QueueStoredJob::TextEquals(Field field, std::wstring_view text) const
{
    const std::size_t size = TextSize(field);
    if (size != text.size())
        return false;
    // Equal zero sizes answer true without touching the block, which may be null.
    if (size == 0)
        return true;
    const std::byte* at = m_texts.get() + Offset(field);
    if (IsWide())
        return std::memcmp(at, text.data(), size * sizeof(wchar_t)) == 0;
    for (std::size_t i = 0; i < size; ++i)
        if (static_cast<wchar_t>(std::to_integer<unsigned char>(at[i])) != text[i])
            return false;
    return true;
}

void QueueStoredJob::ReadText(Field field, std::wstring& out) const
{
    const std::size_t size = TextSize(field);
    out.resize(size);
    if (size == 0)
        return;
    const std::byte* at = m_texts.get() + Offset(field);
    if (IsWide()) {
        std::memcpy(out.data(), at, size * sizeof(wchar_t));
        return;
    }
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<wchar_t>(std::to_integer<unsigned char>(at[i]));
}

std::wstring QueueStoredJob::Text(Field field) const
{
    std::wstring text;
    ReadText(field, text);
    return text;
}
