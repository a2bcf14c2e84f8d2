#pragma once
// The maker's web pages of the Help page: the product's home page, the
// support area and the company site. Each address is a scrambled setting
// ("PLZeSrvr", "PLSupportSrvr", "PLHomeSrvr"); when that is empty, the
// string table's address. UI thread.
#include <string>

// The address behind a web-page command; empty for another command.
std::wstring WebPageAddress(int commandId);
// Opens it (OpenWebPage); false when nothing was opened.
bool OpenWebPageCommand(int commandId);
