/*
 * Sends one page to the worker as UTF-16LE bytes and reads back the scripted page. Transport
 * failures, timeouts and oversized replies kill the worker. A plain refusal keeps it.
 */
#include "processing/worker/CPipeClientJScript.h"

#include "foundation/CFilePath.h"
#include "platform/TextCodec.h"

namespace {

constexpr std::size_t kExtraReply = 1u << 20;

} // namespace

CPipeClientJScript::CPipeClientJScript()
{
    // The worker path is the folder of program plus "JScriptThread", with a '/' added between them
    // when missing.
    const CFilePath program(nullptr);
    std::string folder = ToUtf8(program.GetFolder());
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    m_workerPath = folder + "JScriptThread";
}

bool CPipeClientJScript::Process(std::wstring& text, std::chrono::milliseconds deadline,
                                 int cancelFd)
{
    if (!IsConnected())
        return false;
    SetWait({std::chrono::steady_clock::now() + deadline, cancelFd});
    std::string request = ToUtf16LeBytes(text);
    // Two zero bytes end the UTF-16 text.
    request.append(2, '\0');
    std::int32_t answer = 0;
    std::string reply;
    const bool sent = WriteInt(kPipeRunScript) && WriteBuffer(request);
    const bool answered = sent && ReadInt(answer);
    if (!answered) {
        KillWorker();
        return false;
    }
    // A refusal keeps the worker running and text unchanged.
    if (answer != kPipeSucceeded)
        return false; // the worker refused this page; it serves the next one
    // For a 1000-character text the request is 2002 bytes, so the reply may be up to 8008 bytes +
    // 1 MiB.
    if (!ReadBuffer(reply, 4 * request.size() + kExtraReply)) {
        KillWorker();
        return false;
    }
    std::wstring result = FromUtf16LeBytes(reply);
    // Cuts at the first NUL; find gives npos when there is none, and min then keeps the whole
    // reply.
    result.resize(std::min(result.find(L'\0'), result.size()));
    text = std::move(result);
    return true;
}
