#pragma once
// Bounds on a call a crafted input drives: the memory it may take and the
// time it may run. Past either, the test program stops at once with a
// message naming the call, so that a regression fails its own test instead
// of exhausting the machine (and whatever else runs on it) or holding the
// suite for ever. The time bound only catches a hang: it is minutes, never a
// measure of speed.
//
// Under the address sanitizer the heap is counted by its allocator's hooks,
// as HeapWatch counts it; elsewhere the process's data size (RLIMIT_DATA) is
// limited while the call runs, so that an allocation past the bound fails,
// and the failure ends the program.

#include "HeapWatch.h"

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>

#ifndef QV_HEAP_WATCH
#include <fstream>
#include <sys/resource.h>
#endif

namespace qv::test {

namespace capDetail {

inline std::string &what()
{
    static std::string w;
    return w;
}

inline std::atomic<qint64> &bound()
{
    static std::atomic<qint64> b{0};
    return b;
}

// Nothing here may take memory: the heap is what ran out.
[[noreturn]] inline void stop(const char *how)
{
    static char message[512];
    std::snprintf(message, sizeof message, "FAIL: %s %s %lld MB of memory; stopped before it exhausts the machine\n",
                  what().c_str(), how, static_cast<long long>(bound() >> 20));
    std::fputs(message, stderr);
    std::fflush(stderr);
    std::abort();
}

[[noreturn]] inline void overBound() { stop("took more than its"); }

// Ends the program when a call has not returned within its time.
class HangWatch {
public:
    explicit HangWatch(std::chrono::seconds limit)
        : m_thread([this, limit] {
              std::unique_lock lock(m_mutex);
              if (!m_wake.wait_for(lock, limit, [this] { return m_done; })) {
                  std::fprintf(stderr, "FAIL: %s did not end within %lld s: a hang\n", what().c_str(),
                               static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::abort();
              }
          })
    {
    }
    ~HangWatch()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

#ifdef QV_HEAP_WATCH
inline std::atomic<bool> s_on{false};
inline std::atomic<qint64> s_live{0};

inline void onMalloc(const volatile void *, size_t size)
{
    if (s_on && (s_live += qint64(size)) > bound()) {
        s_on = false;
        overBound();
    }
}

inline void onFree(const volatile void *p)
{
    if (s_on)
        s_live -= qint64(__sanitizer_get_allocated_size(p));
}
#else
// The process's data size now, in bytes: what RLIMIT_DATA counts.
inline qint64 dataSize()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmData:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    }
    qFatal("no VmData in /proc/self/status");
}
#endif

} // namespace capDetail

// Runs `call`, which may take at most `bytes` of memory above what the
// process holds before it and must end within `hang`.
template <class Call>
void capped(const std::string &what, qint64 bytes, Call &&call,
            std::chrono::seconds hang = std::chrono::seconds(180))
{
    using namespace capDetail;
    static bool active = false;
    if (std::exchange(active, true))
        qFatal("capped() within capped(): one bound at a time");
    capDetail::what() = what;
    bound() = bytes;
    const HangWatch watch(hang);
#ifdef QV_HEAP_WATCH
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
    if (!installed)
        qFatal("no heap hooks");
    s_live = 0;
    s_on = true;
    call();
    s_on = false;
#else
    rlimit was{};
    if (::getrlimit(RLIMIT_DATA, &was) != 0)
        qFatal("no data size limit to read");
    rlimit capped = was;
    capped.rlim_cur = rlim_t(dataSize() + bytes);
    if (was.rlim_max != RLIM_INFINITY && capped.rlim_cur > was.rlim_max)
        capped.rlim_cur = was.rlim_max;
    if (::setrlimit(RLIMIT_DATA, &capped) != 0)
        qFatal("the data size cannot be limited");
    // Past the bound an allocation fails: by operator new, by a container's
    // std::bad_alloc, or, uncaught, by termination.
    const std::new_handler newHandler = std::set_new_handler([] { overBound(); });
    const std::terminate_handler terminateHandler =
        std::set_terminate([] { stop("ended by an uncaught exception (an allocation refused?) within its"); });
    try {
        call();
    } catch (const std::bad_alloc &) {
        overBound();
    }
    std::set_terminate(terminateHandler);
    std::set_new_handler(newHandler);
    ::setrlimit(RLIMIT_DATA, &was);
#endif
    active = false;
}

} // namespace qv::test
