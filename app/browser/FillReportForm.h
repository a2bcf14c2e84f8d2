#pragma once
// The scan-error report form's text: the form page with its four fields
// filled. Every value is escaped for HTML (& < > " '), so a crawled address
// or an error text holding markup shows as text; the settings documents
// lose their secrets as the crash copies do. Empty when a settings document
// cannot be written.
#include <string>

std::wstring FillReportForm(const std::string& formPage, const std::wstring& errorDescription,
                            const std::wstring& affectedLinks);
