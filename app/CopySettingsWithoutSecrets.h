#pragma once
// Copies a settings document for a crash report with its secrets left out:
// every element (from '<' to its closing '>', quotes respected) that
// mentions a password or the proxy list (which may carry proxy logins) is
// dropped whole, "AuthBasicPassword" among them; everything else is copied
// byte for byte. An element too long to inspect is dropped as well, so an
// unusual file loses items rather than leaks one.
//
// Async-signal-safe: only read() and write() on the given descriptors and
// buffers on the caller's stack (about 20 KB), so the crash handler may call
// it. False when a read or write fails.
bool CopySettingsWithoutSecrets(int inFd, int outFd);

#include <optional>
#include <string>

// The same copy of a settings document held in memory (the report form);
// nothing when it cannot be made. Not for a signal handler.
std::optional<std::string> SettingsTextWithoutSecrets(const std::string& document);
