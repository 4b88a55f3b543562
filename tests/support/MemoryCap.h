#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// The sanitizers reserve their memory up front, so an address-space cap
// cannot show what the code itself allocates.
inline bool MemoryCapWorks() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

inline std::size_t AddressSpaceBytes() {
    std::size_t pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%zu", &pages) != 1) {
            pages = 0;
        }
        std::fclose(f);
    }
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs body in a child process whose address space may grow by at most
// extraBytes, so an allocation sized by what an input claims fails there
// (or aborts it) instead of taking the machine's memory. True when the body
// returned true; an abort, a crash or an escaped exception is false. Where
// a cap cannot work, the body runs here without one.
inline bool RunsWithinMemory(std::size_t extraBytes, const std::function<bool()>& body) {
    if (!MemoryCapWorks()) {
        return body();
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        rlimit cap{};
        cap.rlim_cur = cap.rlim_max = AddressSpaceBytes() + extraBytes;
        ::setrlimit(RLIMIT_AS, &cap);
        int code = 2;
        try {
            code = body() ? 0 : 1;
        } catch (...) {
            code = 3;
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace test_support
