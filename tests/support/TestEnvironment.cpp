// Every test program starts with the build's data folder and executable named, and with SDL
// kept off any real display or sound card, unless the caller set them already.
#include <cstdlib>

namespace {

struct Defaults {
    Defaults() {
        setenv("BRIGHTKEEP_DATA", BRIGHTKEEP_TEST_DATA, 0);
        setenv("BRIGHTKEEP_BIN", BRIGHTKEEP_TEST_BIN, 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const Defaults kDefaults;

}  // namespace
