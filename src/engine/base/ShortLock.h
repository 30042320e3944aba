#pragma once

#include <atomic>
#include <thread>

namespace engine {

/// A lock for sections of a few instructions that are seldom contended, such as a push on a shared stack. Taking
/// and leaving it cost one atomic exchange and a plain store, where a mutex also pays a locked instruction to leave
/// and two calls. A thread that finds it held spins a little, then gives its time slice away, so that a holder that
/// was preempted on the same core can finish. Not for sections that wait, or run long.
class ShortLock {
public:
    void lock() noexcept {
        while (m_held.exchange(true, std::memory_order_acquire)) {
            WaitWhileHeld();
        }
    }

    bool try_lock() noexcept {
        return !m_held.load(std::memory_order_relaxed) && !m_held.exchange(true, std::memory_order_acquire);
    }

    void unlock() noexcept { m_held.store(false, std::memory_order_release); }

private:
    static constexpr int kSpins = 64;

    void WaitWhileHeld() const noexcept {
        for (int spin = 0; m_held.load(std::memory_order_relaxed); ++spin) {
            if (spin < kSpins) {
                Pause();
            } else {
                std::this_thread::yield();
            }
        }
    }

    /// Tells the core that this is a wait, so that it spends less on it and lets its other thread run.
    static void Pause() noexcept {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        __asm__ volatile("yield");
#endif
    }

    std::atomic<bool> m_held = false;
};

}  // namespace engine
