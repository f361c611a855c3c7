/*
 * Makes chosen system calls of the running process fail or halt by building small seccomp filters.
 * DescriptorsOn finds the descriptor numbers that FailWritesTo then matches; StopAtRename traps
 * renameat2 into a signal handler, which reads its orders from one global record. Both end in
 * Install, and an installed filter stays until the process ends, so they belong in a process given
 * up to the test. Off x86-64 neither installs a filter and both return false.
 */
#include "SyscallFaults.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>

namespace ZelvioTest {

namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#else
constexpr unsigned kArch = 0;
#endif

bool Install(std::vector<sock_filter>& program)
{
    if (kArch == 0)
        return false;
    sock_fprog filter{};
    filter.len = static_cast<unsigned short>(program.size());
    filter.filter = program.data();
    // Without no_new_privs an unprivileged process may not install a filter. TSYNC puts it on
    // every thread; a thread that cannot take it makes the call return that thread's id, hence the
    // test for exactly 0.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &filter) == 0;
}

// The start of every filter: calls of another architecture pass.
void CheckArch(std::vector<sock_filter>& program)
{
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
}

// What the rename's stop needs in the signal handler, set before.
struct RenameStop {
    char suffix[256];
    size_t suffixLength;
    bool after;
    int fd;
    char line[512];
    size_t lineLength;
    std::atomic<bool> taken{false};
};
RenameStop g_stop;

void OnTrappedRename(int, siginfo_t*, void* context)
{
#if defined(__x86_64__)
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const int fromFolder = static_cast<int>(registers[REG_RDI]);
    const char* from = reinterpret_cast<const char*>(registers[REG_RSI]);
    const int toFolder = static_cast<int>(registers[REG_RDX]);
    const char* to = reinterpret_cast<const char*>(registers[REG_R10]);
    const size_t length = to ? strlen(to) : 0;
    // Compares the end of the target name; the exchange lets only the first matching rename stop,
    // and later ones fall through to the error.
    if (length >= g_stop.suffixLength && memcmp(to + length - g_stop.suffixLength, g_stop.suffix, g_stop.suffixLength) == 0
        && !g_stop.taken.exchange(true)) {
        // The filter traps renameat2 alone, so this renameat is carried out without another trap.
        if (g_stop.after)
            syscall(SYS_renameat, fromFolder, from, toFolder, to);
        const ssize_t written = write(g_stop.fd, g_stop.line, g_stop.lineLength);
        (void)written;
        // pause returns after each handled signal, so the loop keeps this thread here.
        for (;;)
            pause();
    }
    // The trapped call never ran; its result is set as the kernel would set it, a negated errno,
    // which the C library turns into -1 and EINVAL.
    registers[REG_RAX] = -EINVAL;
#else
    (void)context;
#endif
}

}  // namespace

std::vector<int> DescriptorsOn(const std::string& prefix)
{
    std::vector<int> fds;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unread;
        const std::string target = std::filesystem::read_symlink(entry.path(), unread).string();
        // A plain text prefix: /tmp/a matches /tmp/ab as well.
        if (!unread && target.compare(0, prefix.size(), prefix) == 0)
            fds.push_back(std::stoi(entry.path().filename().string()));
    }
    return fds;
}

bool FailWritesTo(const std::vector<int>& fds, int error)
{
    if (fds.empty() || fds.size() > 64)
        return false;
    const unsigned calls[] = { __NR_write, __NR_pwrite64, __NR_writev, __NR_pwritev, __NR_pwritev2,
                               __NR_fsync, __NR_fdatasync, __NR_fallocate };
    const size_t count = sizeof calls / sizeof calls[0];
    std::vector<sock_filter> program;
    CheckArch(program);
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    // Jumps count from the next instruction: with 8 calls the first match skips 8, the 7 compares
    // left and the allow, and lands on the load of the descriptor.
    for (size_t n = 0; n < count; ++n)
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, calls[n], static_cast<unsigned char>(count - n), 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    // The descriptor, the call's first argument.
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
    // The same scheme lands on the errno return. Numbers are matched, not files: one closed and
    // used again still fails.
    for (size_t n = 0; n < fds.size(); ++n)
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(fds[n]),
                                   static_cast<unsigned char>(fds.size() - n), 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)));
    return Install(program);
}

bool StopAtRename(const std::string& suffix, bool afterTheRename, int fd, const std::string& line)
{
    if (suffix.size() >= sizeof g_stop.suffix || line.size() >= sizeof g_stop.line || kArch == 0)
        return false;
    memcpy(g_stop.suffix, suffix.c_str(), suffix.size() + 1);
    g_stop.suffixLength = suffix.size();
    memcpy(g_stop.line, line.c_str(), line.size() + 1);
    g_stop.lineLength = line.size();
    g_stop.after = afterTheRename;
    g_stop.fd = fd;
    struct sigaction action {};
    action.sa_sigaction = OnTrappedRename;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    // The handler and its record must be ready before the filter: a trap's SIGSYS without a
    // handler ends the process.
    if (sigaction(SIGSYS, &action, nullptr) != 0)
        return false;
    std::vector<sock_filter> program;
    CheckArch(program);
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 1));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    return Install(program);
}

}  // namespace ZelvioTest
