#pragma once

namespace eng {

// Counts one more for as long as it lives, however the scope is left (an exception included).
class ScopedCount {
public:
    explicit ScopedCount(int& count) : _count(count) { ++_count; }
    ~ScopedCount() { --_count; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;

private:
    int& _count;
};

}  // namespace eng
