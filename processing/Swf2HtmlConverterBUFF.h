#pragma once
// The SWF converter over bytes in memory, writing the page into a string.
#include "processing/Swf2HtmlConverter.h"

#include <string>

class Swf2HtmlConverterBUFF : public Swf2HtmlConverter
{
public:
    // The page of the movie's bytes into output (emptied first); its length,
    // or 0 when the conversion failed or there was nothing to convert. On a
    // failure output keeps what was written, a header message included.
    std::size_t Convert(const void* bytes, std::size_t count, std::string* output);

protected:
    void PutChar(char c) override;
    void PutString(const char* text) override;
    int Read(void* buffer, int count) override;
    void PutMessage(const char* text) override;

private:
    const unsigned char* m_input = nullptr;
    std::size_t m_remaining = 0;
    std::string* m_output = nullptr;
};
