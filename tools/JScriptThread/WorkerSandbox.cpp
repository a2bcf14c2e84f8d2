#include "tools/JScriptThread/WorkerSandbox.h"

#include <cerrno>
#include <csignal>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr rlim_t kAddressSpace = 256ull << 20;
constexpr rlim_t kCpuSeconds = 600;
constexpr rlim_t kOpenFiles = 16;

bool Limit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    return setrlimit(resource, &limit) == 0;
}

bool FilterSystemCalls()
{
    // Anything not listed fails with EPERM rather than killing the worker,
    // so a library's stray call is an error, not a crash.
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    if (!filter)
        return false;
    const int allowed[] = {
        SCMP_SYS(read),         SCMP_SYS(write),        SCMP_SYS(readv),
        SCMP_SYS(writev),       SCMP_SYS(recvfrom),     SCMP_SYS(sendto),
        SCMP_SYS(recvmsg),      SCMP_SYS(sendmsg),      SCMP_SYS(poll),
        SCMP_SYS(ppoll),        SCMP_SYS(close),        SCMP_SYS(mmap),
        SCMP_SYS(munmap),       SCMP_SYS(mremap),       SCMP_SYS(mprotect),
        SCMP_SYS(madvise),      SCMP_SYS(brk),          SCMP_SYS(clock_gettime),
        SCMP_SYS(gettimeofday), SCMP_SYS(time),         SCMP_SYS(clock_nanosleep),
        SCMP_SYS(futex),        SCMP_SYS(rt_sigreturn), SCMP_SYS(rt_sigprocmask),
        SCMP_SYS(getpid),       SCMP_SYS(gettid),       SCMP_SYS(sched_yield),
        SCMP_SYS(exit),         SCMP_SYS(exit_group),   SCMP_SYS(getrandom),
    };
    bool built = true;
    for (const int call : allowed)
        built = built && seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
    built = built && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return built;
}

} // namespace

bool EnterWorkerSandbox()
{
    const pid_t parent = getppid();
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent || parent == 1)
        return false;
    if (!Limit(RLIMIT_CPU, kCpuSeconds) || !Limit(RLIMIT_NOFILE, kOpenFiles) ||
        !Limit(RLIMIT_CORE, 0))
        return false;
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
#if !defined(__SANITIZE_ADDRESS__)
    return Limit(RLIMIT_AS, kAddressSpace) && FilterSystemCalls();
#else
    // The sanitizer's runtime needs its shadow memory beyond the address-space
    // cap and makes system calls of its own while an exception unwinds, which
    // the filter refuses; test builds run without both.
    (void)kAddressSpace;
    (void)&FilterSystemCalls;
    return true;
#endif
}
