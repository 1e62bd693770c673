/*
 * Keeps a probe for each registered job and, on request, polls them from the calling thread until
 * none reports work.
 */
#include "engine/scene/BackgroundWork.h"

#include <chrono>
#include <thread>

namespace eng {

int BackgroundWork::Add(std::function<bool()> busy) {
    _probes[_next] = std::move(busy);
    return _next++;
}

void BackgroundWork::Remove(int id) { _probes.erase(id); }

bool BackgroundWork::Busy() const {
    for (auto& [id, busy] : _probes)
        if (busy()) return true;
    return false;
}

bool BackgroundWork::WaitIdle(double maxSeconds, const std::function<bool()>& stop) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (Busy()) {
        // Reached only while something is busy: with maxSeconds 0, an idle set still gives true
        // and a busy one gives false without sleeping.
        if (std::chrono::steady_clock::now() >= until || (stop && stop())) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace eng
