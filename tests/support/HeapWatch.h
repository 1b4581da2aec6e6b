#pragma once
// The heap as the address sanitizer's allocator sees it while a call runs: how
// many blocks it takes, how much it takes in all and how far its use rises
// above where it started. Work counted so does not depend on how busy the
// machine is. Only in a build under the address sanitizer (QV_HEAP_WATCH).

#include <QtGlobal>

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QV_HEAP_WATCH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_HEAP_WATCH 1
#endif
#endif

#ifdef QV_HEAP_WATCH
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                         void (*)(const volatile void *));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void *);

namespace qv::test {

class HeapWatch {
public:
    template <class Call>
    HeapWatch(Call &&call)
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
        Q_UNUSED(installed);
        s_live = s_peak = s_blocks = s_taken = 0;
        s_on = true;
        call();
        s_on = false;
        blocks = s_blocks;
        peak = s_peak;
        taken = s_taken;
    }
    qint64 blocks = 0, peak = 0, taken = 0;

private:
    static void onMalloc(const volatile void *, size_t size)
    {
        if (!s_on)
            return;
        ++s_blocks;
        s_taken += qint64(size);
        const qint64 now = s_live += qint64(size);
        for (qint64 was = s_peak; now > was && !s_peak.compare_exchange_weak(was, now);) {
        }
    }
    static void onFree(const volatile void *p)
    {
        if (s_on)
            s_live -= qint64(__sanitizer_get_allocated_size(p));
    }
    static inline std::atomic<bool> s_on{false};
    static inline std::atomic<qint64> s_live{0}, s_peak{0}, s_blocks{0}, s_taken{0};
};

} // namespace qv::test
#endif
