#pragma once

namespace test {

/// Counts this thread's calls of `operator new` since it was made. Under a sanitizer, which has its own, it counts
/// none.
class AllocationCounter {
public:
    AllocationCounter();
    long Count() const;

private:
    long m_start;
};

}  // namespace test
