// The script worker program: started by the harvester with its pipe number,
// it connects to "JscriptPipe_<number>" in the folder named by
// ZELK3_PIPE_FOLDER, sends one int, enters its sandbox and then serves
// requests: command 2 with a page (UTF-16LE with its NUL) is answered with 1
// and the scripted page, or 0 when the page could not be scripted. It ends
// on command 1000 or when the pipe breaks.
#include "platform/TextCodec.h"
#include "processing/worker/PageScriptRunner.h"
#include "processing/worker/PipeWire.h"
#include "tools/JScriptThread/WorkerSandbox.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A request is at most this large (the harvester's document cap is lower).
constexpr std::size_t kMaxRequest = 256u << 20;

int Connect(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool Serve(int fd)
{
    const PipeWait forever;
    std::int32_t command = 0;
    std::string request;
    while (ReadInt32(fd, command, forever)) {
        if (command != kPipeRunScript)
            return command == kPipeQuit;
        if (!ReadBuffer(fd, request, kMaxRequest, forever))
            return false;
        std::wstring page = FromUtf16LeBytes(request);
        page.resize(std::min(page.find(L'\0'), page.size()));
        std::wstring result;
        if (!RunPageScripts(page, result)) {
            if (!WriteInt32(fd, 0, forever))
                return false;
            continue;
        }
        std::string reply = ToUtf16LeBytes(result);
        reply.append(2, '\0');
        if (!WriteInt32(fd, kPipeSucceeded, forever) || !WriteBuffer(fd, reply, forever))
            return false;
    }
    return false; // the pipe broke
}

} // namespace

int main(int argc, char** argv)
{
    const char* folder = std::getenv("ZELK3_PIPE_FOLDER");
    if (argc != 2 || !folder || std::strspn(argv[1], "0123456789") != std::strlen(argv[1]))
        return 2;
    const int fd = Connect(std::string(folder) + "/JscriptPipe_" + argv[1]);
    if (fd < 0 || !WriteInt32(fd, 0, PipeWait{}) || !EnterWorkerSandbox())
        return 1;
    return Serve(fd) ? 0 : 1;
}

#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit needs system calls the sandbox refuses.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif
