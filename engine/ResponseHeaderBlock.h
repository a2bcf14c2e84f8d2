#pragma once
// The header block of one HTTP response, built from the lines libcurl hands
// over one at a time. Each status line starts a new block, so interim answers
// (100 Continue) and earlier responses never mix into the final one; lines
// before any status line (FTP replies, file: information) are not kept.
// Belongs to the thread that drives the transfer.
#include <string>
#include <string_view>
#include <vector>

class ResponseHeaderBlock
{
public:
    enum class LineKind
    {
        Other,    // a header line, or one that is not kept
        Complete, // the blank line that ends a block
    };

    void Clear();
    // One line with its line ending, as libcurl delivers it.
    LineKind AddLine(std::string_view line);

    // The status of the block's status line; 0 before any.
    int Status() const { return m_status; }
    // True once the block of a final answer (status 200 and above) is complete.
    bool IsFinal() const { return m_complete && m_status >= 200; }
    // The block's lines, each ended by CR LF, the status line first.
    const std::string& Text() const { return m_text; }
    // The first value of the named header (any case), trimmed; empty when absent.
    std::string Value(std::string_view name) const;
    // True when a "WWW-Authenticate" line offers the Basic scheme.
    bool OffersBasicAuth() const;

private:
    std::vector<std::string> Values(std::string_view name) const;

    std::string m_text;
    int m_status = 0;
    bool m_complete = false;
};
