#pragma once
// Puts the process's current directory back when the scope ends. The file
// dialogs, which may move it, run inside one; nothing else in the program
// changes the current directory. Used on the UI thread.
#include <string>

class CCurrentDirectoryKeeper
{
public:
    CCurrentDirectoryKeeper();
    ~CCurrentDirectoryKeeper();
    CCurrentDirectoryKeeper(const CCurrentDirectoryKeeper&) = delete;
    CCurrentDirectoryKeeper& operator=(const CCurrentDirectoryKeeper&) = delete;

private:
    std::string m_folder; // empty when it could not be read: nothing to restore
};
