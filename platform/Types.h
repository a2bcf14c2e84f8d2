#pragma once
// Result codes keep the numbers of the original design: a 32-bit signed value
// whose top bit marks a failure.
#include <cstdint>

using HRESULT = std::int32_t;

constexpr HRESULT MakeHResult(std::uint32_t value) { return static_cast<HRESULT>(value); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_ABORT = MakeHResult(0x80004004u);          // the operation was cancelled
constexpr HRESULT E_FAIL = MakeHResult(0x80004005u);           // unspecified failure
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000Eu);    // an allocation failed
constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005u);   // refused by a rule or right
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057u);     // a bad argument
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001u);        // not available here

// A colour as the design stores it: 0x00BBGGRR.
using COLORREF = std::uint32_t;

// A colour's parts; a COLORREF is turned into these once, where it meets the
// toolkit, and never read as 0xRRGGBB.
struct RgbColour
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    constexpr bool operator==(const RgbColour&) const = default;
};

constexpr RgbColour ToRgbColour(COLORREF colour)
{
    return {static_cast<std::uint8_t>(colour & 0xFFu),
            static_cast<std::uint8_t>((colour >> 8) & 0xFFu),
            static_cast<std::uint8_t>((colour >> 16) & 0xFFu)};
}

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

// System error codes, as the registry functions return them.
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;  // no such key
constexpr long ERROR_ACCESS_DENIED = 5;   // the operation is not allowed on this key
constexpr long ERROR_WRITE_FAULT = 29;    // the change could not be saved
constexpr long ERROR_BAD_PATHNAME = 161;  // a key path with an empty name in it
