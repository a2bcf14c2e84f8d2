#pragma once
// One iconv conversion descriptor, closed when the object goes. A descriptor
// carries shift state and is not thread-safe: a converter belongs to the one
// thread that made it.
#include <iconv.h>

#include <string>
#include <string_view>

namespace platform {

class IconvConverter
{
public:
    IconvConverter(const char* toName, const char* fromName);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // False when iconv does not know one of the two names.
    bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // Back to the initial shift state; call before each new text.
    void Reset();

    // Converts as much of `in` as it can, appending to `out` and dropping the
    // consumed bytes from `in`. True when all of `in` was consumed; false when
    // it stopped at a sequence it cannot convert (or that is cut off at the
    // end), left at the front of `in` for the caller to skip and replace.
    bool ConvertSome(std::string_view& in, std::string& out);

    // Appends what the descriptor still holds: a pending character or the
    // sequence that shifts a stateful target back to its initial state.
    void Finish(std::string& out);

private:
    iconv_t m_handle;
};

} // namespace platform
