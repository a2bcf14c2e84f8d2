#pragma once
// Exact transfers on a connected stream socket, shared by the program's pipe
// and the script worker program. Short transfers and EINTR are looped over
// until the count is done, the peer closes, the deadline passes or the
// cancel descriptor becomes readable. Sends never raise SIGPIPE. Any thread;
// one transfer per socket at a time.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct PipeWait
{
    // None: no deadline.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    int cancelFd = -1; // -1: none
};

// Waits until fd can be read (or written); false on deadline or cancel.
bool WaitForPipe(int fd, bool forWriting, const PipeWait& wait);

bool WriteExact(int fd, const void* data, std::size_t count, const PipeWait& wait);
bool ReadExact(int fd, void* data, std::size_t count, const PipeWait& wait);
bool WriteInt32(int fd, std::int32_t value, const PipeWait& wait);
bool ReadInt32(int fd, std::int32_t& value, const PipeWait& wait);
// A count, then the bytes.
bool WriteBuffer(int fd, const std::string& bytes, const PipeWait& wait);
// A count, then that many bytes; false for a negative or odd count or one
// above maxBytes (nothing more is read then).
bool ReadBuffer(int fd, std::string& bytes, std::size_t maxBytes, const PipeWait& wait);

// The commands and answers of the script worker's protocol.
constexpr std::int32_t kPipeRunScript = 2;
constexpr std::int32_t kPipeQuit = 1000;
constexpr std::int32_t kPipeSucceeded = 1;
