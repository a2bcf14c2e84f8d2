#pragma once
// The benchmarks' measure of memory: the process's resident set in bytes.
#include <fstream>

#include <unistd.h>

inline long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
