#include "engine/DownloadHooks.h"

void ChooseUserAgent(CFilterUserAgent* /*filter*/, std::wstring_view /*serverAddress*/,
                     std::wstring& /*userAgent*/)
{
}

bool IsContentTypeAllowed(std::wstring_view /*responseHeaders*/, std::wstring& /*contentType*/)
{
    return true;
}

std::wstring PrepareDownload(std::wstring_view /*itemUrl*/, DOWNLOAD_REQUEST& /*request*/)
{
    return {};
}

void ConvertDocument(std::string& /*bytes*/, std::wstring_view /*itemUrl*/) {}

bool ProcessDocument(std::wstring& /*text*/, std::wstring_view /*itemUrl*/)
{
    return true;
}
