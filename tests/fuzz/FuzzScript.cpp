// The input script reader: any bytes either parse or fail with a ScriptError naming the line.
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        eng::Script script = eng::Script::Parse(in, "fuzz.txt");
        for (const eng::ScriptCommand& c : script.Commands())
            if (c.line <= 0) __builtin_trap();
    } catch (const eng::ScriptError&) {
    }
    return 0;
}
