#pragma once
// Data files of the start-up update as an update server would offer them,
// packed and signed with the test key (tests/fixtures/update), and the same
// with one fault each. The program under test is built with the test key's
// public half.
#include <string>
#include <string_view>

enum class UpdateFileFault
{
    None,
    FlippedByte,  // one byte of the body changed after signing
    BadSignature, // signed by another key
    BadCrc,       // trailer wrong, then signed
    EightBytes,   // 8 bytes before the seal
    BadZlib,      // the stream is not zlib, then enciphered and signed
    BadLength,    // the length field disagrees with the stream
};

// The test key's PEM private key.
std::string TestUpdateKeyPem();

// text packed, enciphered and signed, with the fault.
std::string MakeUpdateFile(std::string_view text, UpdateFileFault fault = UpdateFileFault::None);
