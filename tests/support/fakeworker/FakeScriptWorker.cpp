// A stand-in for the script worker program with named behaviours, chosen by
// ZELK_FAKE_WORKER (the harvester passes its environment on):
//   upper        answers each page in capitals
//   reply0       answers 0 (page refused)
//   empty        answers 1 with an empty buffer
//   odd          answers 1 with an odd byte count
//   oversize     answers 1 with a count far above the page
//   hang         reads the page and never answers
//   die          answers 1, a count and half the bytes, then exits
//   never        exits without connecting
//   foreign      a child process connects in its place
#include "platform/TextCodec.h"
#include "processing/worker/PipeWire.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int Connect(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return -1;
    return fd;
}

} // namespace

int main(int argc, char** argv)
{
    const char* folder = std::getenv("ZELK3_PIPE_FOLDER");
    const std::string mode = std::getenv("ZELK_FAKE_WORKER") ? std::getenv("ZELK_FAKE_WORKER") : "";
    if (argc != 2 || !folder || mode == "never")
        return 1;
    const std::string path = std::string(folder) + "/JscriptPipe_" + argv[1];
    const PipeWait forever;
    if (mode == "foreign") {
        if (fork() == 0) {
            const int fd = Connect(path);
            std::int32_t ignored = 0;
            WriteInt32(fd, 0, forever);
            ReadInt32(fd, ignored, forever); // until the harvester closes it
            _exit(0);
        }
        pause(); // killed by the harvester once it gives up
        return 0;
    }
    const int fd = Connect(path);
    if (fd < 0 || !WriteInt32(fd, 0, forever))
        return 1;
    std::int32_t command = 0;
    std::string page;
    while (ReadInt32(fd, command, forever) && command == kPipeRunScript) {
        if (!ReadBuffer(fd, page, 1u << 30, forever))
            return 1;
        if (mode == "hang")
            pause();
        if (mode == "reply0") {
            WriteInt32(fd, 0, forever);
            continue;
        }
        WriteInt32(fd, kPipeSucceeded, forever);
        if (mode == "empty") {
            WriteInt32(fd, 0, forever);
        } else if (mode == "odd") {
            WriteInt32(fd, 3, forever);
            WriteExact(fd, "abc", 3, forever);
        } else if (mode == "oversize") {
            WriteInt32(fd, 0x7FFFFFF0, forever);
        } else if (mode == "die") {
            WriteInt32(fd, static_cast<std::int32_t>(page.size()), forever);
            WriteExact(fd, page.data(), page.size() / 2, forever);
            return 0;
        } else {
            std::wstring text = FromUtf16LeBytes(page);
            for (wchar_t& c : text)
                c = static_cast<wchar_t>(std::toupper(c));
            WriteBuffer(fd, ToUtf16LeBytes(text), forever);
        }
    }
    return 0;
}
