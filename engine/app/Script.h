#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace eng {

// A failure that names its place: "script FILE:LINE: message".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    static ScriptError At(const std::string& file, int line, const std::string& message);
};

struct ScriptCommand {
    enum class Kind { Wait, Press, Move, Release, Drag, Click, KeyBack, Screenshot, Dump };
    Kind kind = Kind::Wait;
    int line = 0;
    Vec2 from{}, to{};      // press and move use `from`; drag both
    double seconds = 0;     // wait and drag
    std::string text;       // click path, screenshot file
};

// A whole input script, parsed before anything runs so that a typo on the last line does not
// waste a long run. "repeat COUNT" ... "end" (nested as needed) stands for its lines COUNT times.
class Script {
public:
    // Throws ScriptError on the first bad line.
    static Script Parse(std::istream& in, const std::string& fileName);
    // A folder is an error. A named pipe is read until its writer closes it, waiting for one
    // a tenth of a second at a time; once `stopped` says so the wait ends in a ScriptError.
    static Script Load(const std::filesystem::path& file, const std::function<bool()>& stopped = {});

    const std::string& FileName() const { return _fileName; }
    const std::vector<ScriptCommand>& Commands() const { return _commands; }
    ScriptError ErrorAt(const ScriptCommand& command, const std::string& message) const {
        return ScriptError::At(_fileName, command.line, message);
    }

private:
    std::string _fileName;
    std::vector<ScriptCommand> _commands;
};

}  // namespace eng
