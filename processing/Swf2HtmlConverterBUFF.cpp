/*
 * Feeds the converter from a caller's memory buffer and appends the page to a caller's string.
 * Convert binds input and output for one ParseFile call and unbinds them afterwards, so the four
 * overrides serve only that call.
 */
#include "processing/Swf2HtmlConverterBUFF.h"

#include <algorithm>
#include <cstring>

std::size_t Swf2HtmlConverterBUFF::Convert(const void* bytes, std::size_t count,
                                           std::string* output)
{
    if (!bytes || !output || count == 0)
        return 0;
    output->clear();
    m_input = static_cast<const unsigned char*>(bytes);
    m_remaining = count;
    m_output = output;
    const bool converted = ParseFile();
    m_input = nullptr;
    m_remaining = 0;
    m_output = nullptr;
    return converted ? output->size() : 0;
}

void Swf2HtmlConverterBUFF::PutChar(char c)
{
    m_output->push_back(c);
}

void Swf2HtmlConverterBUFF::PutString(const char* text)
{
    m_output->append(text);
}

int Swf2HtmlConverterBUFF::Read(void* buffer, int count)
{
    if (count < 1 || !m_input)
        return 0;
    // A short final read returns whatever is left. Once m_remaining reaches 0, each read returns
    // 0, which the converter takes as the end of input.
    const std::size_t copied = std::min<std::size_t>(static_cast<std::size_t>(count), m_remaining);
    std::memcpy(buffer, m_input, copied);
    m_input += copied;
    m_remaining -= copied;
    return static_cast<int>(copied);
}

void Swf2HtmlConverterBUFF::PutMessage(const char* text)
{
    PutString(text);
}
