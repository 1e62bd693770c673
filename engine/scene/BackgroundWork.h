#pragma once
#include <functional>
#include <map>

namespace eng {

// Work running off the main thread (archive loads) that a fixed-step run waits for before
// each frame, so that a seed and a script replay the same frames however fast the machine
// is. A window never waits: it runs on the display's clock. A scene service.
class BackgroundWork {
public:
    int Add(std::function<bool()> busy);
    void Remove(int id);
    bool Busy() const;
    // Sleeps until nothing is busy, `maxSeconds` pass or `stop` says so; false unless idle.
    bool WaitIdle(double maxSeconds, const std::function<bool()>& stop = {}) const;

private:
    std::map<int, std::function<bool()>> _probes;
    int _next = 1;
};

}  // namespace eng
