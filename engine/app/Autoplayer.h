#pragma once
#include <string>

namespace eng {

// A player the program brings along (--autoplay). It looks at the scene after each frame and
// feeds the scene's Input before the next, as a window's events would, so that it plays by the
// same rules as a person at the screen.
class Autoplayer {
public:
    virtual ~Autoplayer() = default;
    // Before the frame that ends at `frameTime` (seconds of run time).
    virtual void BeforeFrame(double frameTime) = 0;
    // At the end of the run: one line that tells how it went.
    virtual std::string Summary() const = 0;
};

}  // namespace eng
