/*
 * Filters a settings document byte by byte. Bytes between elements go straight to the output.
 * Copier collects each element, from '<' to its unquoted '>', in a fixed buffer, and Flush then
 * either writes the element or drops it. The in-memory variant runs the same copy between two
 * memory files.
 */
#include "app/CopySettingsWithoutSecrets.h"

#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t kElementMax = 16 * 1024;

// Words whose presence in an element (any case) drops it.
constexpr const char* kSecretWords[] = {"password", "passwd", "proxylist"};

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Tries every start position in turn. The words are all lower case, so folding only the text makes
// the match ignore case: "PassWord" matches "password". A word longer than size never matches,
// because the loop does not run.
bool ContainsWord(const char* text, std::size_t size, const char* word)
{
    std::size_t length = 0;
    while (word[length])
        ++length;
    for (std::size_t i = 0; i + length <= size; ++i) {
        std::size_t k = 0;
        while (k < length && Lower(text[i + k]) == word[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

// Loops because write() may take only part of the buffer; a zero or negative result counts as
// failure.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The copy's state between blocks of input.
struct Copier
{
    int outFd;
    char element[kElementMax];
    std::size_t length = 0;
    bool inElement = false;
    bool overflow = false;
    char quote = 0;

    bool Flush()
    {
        // An element that overflowed is dropped without a search, since its stored part may not
        // hold the word.
        bool secret = overflow;
        for (const char* word : kSecretWords)
            secret = secret || ContainsWord(element, length, word);
        // Dropping an element is not a failure: ok stays true when nothing is written.
        const bool ok = secret || WriteAll(outFd, element, length);
        length = 0;
        inElement = overflow = false;
        quote = 0;
        return ok;
    }

    bool Take(char c)
    {
        // Outside an element each byte is written at once, with one write() per byte.
        if (!inElement && c != '<')
            return WriteAll(outFd, &c, 1);
        inElement = true;
        if (length < kElementMax)
            element[length++] = c;
        else
            overflow = true;
        // Inside quotes only the same quote mark ends them, so in <a v="x>y"> the inner '>' does
        // not close the element.
        if (quote)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return Flush();
        return true;
    }
};

} // namespace

bool CopySettingsWithoutSecrets(int inFd, int outFd)
{
    Copier copier{outFd, {}};
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(inFd, block, sizeof block);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            if (!copier.Take(block[i]))
                return false;
    }
    // An element cut off by the end of the file is dropped.
    return true;
}

namespace {

// A file in memory, closed when it goes.
struct MemoryFile
{
    int fd = ::memfd_create("zelk-settings", MFD_CLOEXEC);
    ~MemoryFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// The copy works only on descriptors, so the document goes into one memory file and comes back out
// of another; each lseek rewinds a file before it is read.
std::optional<std::string> SettingsTextWithoutSecrets(const std::string& document)
{
    MemoryFile in;
    MemoryFile out;
    if (in.fd < 0 || out.fd < 0 || !WriteAll(in.fd, document.data(), document.size()) ||
        ::lseek(in.fd, 0, SEEK_SET) != 0 || !CopySettingsWithoutSecrets(in.fd, out.fd) ||
        ::lseek(out.fd, 0, SEEK_SET) != 0)
        return std::nullopt;
    std::string copy;
    char block[4096];
    ssize_t n;
    while ((n = ::read(out.fd, block, sizeof block)) > 0)
        copy.append(block, static_cast<std::size_t>(n));
    if (n < 0)
        return std::nullopt;
    return copy;
}
