#include "foundation/CCurrentDirectoryKeeper.h"

#include <climits>
#include <unistd.h>

CCurrentDirectoryKeeper::CCurrentDirectoryKeeper()
{
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer))
        m_folder = buffer;
}

CCurrentDirectoryKeeper::~CCurrentDirectoryKeeper()
{
    // A folder removed meanwhile cannot be restored; there is no one to tell.
    if (!m_folder.empty() && ::chdir(m_folder.c_str()) != 0)
        return;
}
