#pragma once
#include <memory>
#include <mutex>

namespace Tarn {

// Lazily created manager without scene presence. Lives until the process ends; tests start
// afresh through ResetSingletonsForTests (tests/support).
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!_instance) {
            std::lock_guard<std::mutex> guard(syslock);
            if (!_instance) _instance = std::make_unique<T>();
        }
        return *_instance;
    }
    static bool Exists() { return _instance != nullptr; }

    // For the test-support reset only.
    static void DestroyInstanceForTests() { _instance.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
    static inline std::mutex syslock;
};

}  // namespace Tarn
