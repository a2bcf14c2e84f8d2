#include "app/InstanceMutex.h"

#include "foundation/UserFolders.h"

#include <wx/log.h>
#include <wx/snglinst.h>

#include <memory>
#include <string_view>

namespace {

std::unique_ptr<wxSingleInstanceChecker> g_checker;

// The lock file's name: the instance name without its namespace prefix,
// which a file name cannot hold.
wxString LockFileName()
{
    std::wstring_view name = kInstanceMutexName;
    name.remove_prefix(name.find(L'\\') + 1);
    return wxString(name.data(), name.size());
}

} // namespace

bool CreateInstanceMutex()
{
    if (g_checker)
        return true;
    // The checker reports odd lock files through the log; a refusal is ours
    // to tell.
    wxLogNull quiet;
    auto checker = std::make_unique<wxSingleInstanceChecker>();
    if (!checker->Create(LockFileName(), UserDataFolder()))
        return true;
    if (checker->IsAnotherRunning())
        return false;
    g_checker = std::move(checker);
    return true;
}

void ReleaseInstanceMutex()
{
    g_checker.reset();
}
