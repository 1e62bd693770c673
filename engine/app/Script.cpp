/*
 * Reads a script, from a file or a named pipe, into a flat list of commands. Load picks the source
 * and hands a stream to Parse, which goes line by line, leaving ordinary commands to ParseLine and
 * handling "repeat" and "end" itself with a stack of open blocks. Repeats are written out while
 * parsing, so the finished list holds no loops. Any problem ends the reading with a ScriptError,
 * and no partial script is returned.
 */
#include "engine/app/Script.h"

#include <charconv>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace eng {

namespace {

struct Usage {
    const char* name;
    ScriptCommand::Kind kind;
    const char* arguments;  // shown when the count is wrong
};

// The third field also sets how many arguments ParseLine demands, one for each word: "X0 Y0 X1 Y1
// SECONDS" makes drag take five and "" makes release take none. For click and screenshot it only
// serves the message, as their text may run to several words.
constexpr Usage kUsages[] = {
    {"wait", ScriptCommand::Kind::Wait, "SECONDS"},
    {"press", ScriptCommand::Kind::Press, "X Y"},
    {"move", ScriptCommand::Kind::Move, "X Y"},
    {"release", ScriptCommand::Kind::Release, ""},
    {"drag", ScriptCommand::Kind::Drag, "X0 Y0 X1 Y1 SECONDS"},
    {"click", ScriptCommand::Kind::Click, "PATH"},
    {"key", ScriptCommand::Kind::KeyBack, "back"},
    {"screenshot", ScriptCommand::Kind::Screenshot, "FILE"},
    {"dump", ScriptCommand::Kind::Dump, ""},
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The text after the command word, trimmed: paths and file names may hold spaces.
std::string Rest(const std::string& line, const std::string& command) {
    // The command is the line's first word, so the first match is the command itself even if the
    // same text comes again later. "click Menu/Play Game " gives "Menu/Play Game", with the inner
    // blank kept.
    std::size_t start = line.find(command) + command.size();
    std::size_t first = line.find_first_not_of(" \t", start);
    if (first == std::string::npos) return "";
    std::size_t last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1);
}

// Converts the words of one line and puts the file and line number into every error. It keeps only
// a reference to the file name, which must outlive it.
class LineParser {
public:
    LineParser(const std::string& file, int line) : _file(file), _line(line) {}

    double Number(const std::string& word, const char* what) const {
        double value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            throw Fail(std::string(what) + " is not a number: '" + word + "'");
        return value;
    }
    // Reads two words from `at` on without checking that they exist; ParseLine compares the count
    // first.
    Vec2 Point(const std::vector<std::string>& w, std::size_t at) const {
        return {static_cast<float>(Number(w[at], "x")), static_cast<float>(Number(w[at + 1], "y"))};
    }
    double Seconds(const std::string& word, bool allowZero) const {
        double s = Number(word, "seconds");
        if (s < 0 || (!allowZero && s == 0))
            throw Fail("seconds must be " + std::string(allowZero ? "0 or more" : "more than 0") + ": '" + word + "'");
        return s;
    }
    // Returns the error and leaves the throw to the caller, so the compiler sees that the path
    // ends there.
    ScriptError Fail(const std::string& message) const { return ScriptError::At(_file, _line, message); }

private:
    const std::string& _file;
    int _line;
};

// The line must hold at least one word, since w[0] is read at once; Parse skips blank lines before
// calling.
ScriptCommand ParseLine(const std::string& line, const LineParser& p) {
    std::vector<std::string> w = Words(line);
    const Usage* usage = nullptr;
    for (const Usage& u : kUsages)
        if (w[0] == u.name) usage = &u;
    if (!usage) throw p.Fail("unknown command '" + w[0] + "'");

    ScriptCommand c;
    c.kind = usage->kind;
    bool takesText = c.kind == ScriptCommand::Kind::Click || c.kind == ScriptCommand::Kind::Screenshot;
    std::size_t given = w.size() - 1;
    // "drag 0 0 10 10 0.5" has six words, so five are given and five are wanted. The switch below
    // indexes `w` freely on the strength of this check.
    if (takesText ? given == 0 : given != Words(usage->arguments).size())
        throw p.Fail(std::string("usage: ") + usage->name + (*usage->arguments ? " " : "") + usage->arguments);

    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Wait: c.seconds = p.Seconds(w[1], true); break;
        case K::Press:
        case K::Move: c.from = p.Point(w, 1); break;
        case K::Drag:
            c.from = p.Point(w, 1);
            c.to = p.Point(w, 3);
            c.seconds = p.Seconds(w[5], false);
            break;
        case K::Click:
        case K::Screenshot: c.text = Rest(line, w[0]); break;
        case K::KeyBack:
            if (w[1] != "back") throw p.Fail("unknown key '" + w[1] + "' (scripts know only 'back')");
            break;
        case K::Release:
        case K::Dump: break;
    }
    return c;
}

// A script may not grow past this by its repeats: a typo in a count should not eat the memory.
constexpr std::size_t kMaxCommands = 100000;

struct Repeat {
    int count = 1;
    std::size_t start = 0;  // the block's first command
    int line = 0;           // of the "repeat"
};

int RepeatCount(const std::vector<std::string>& w, const LineParser& p) {
    if (w.size() != 2) throw p.Fail("usage: repeat COUNT");
    int count = 0;
    auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), count);
    if (ec != std::errc() || end != w[1].data() + w[1].size() || count < 1)
        throw p.Fail("the count must be a whole number of 1 or more: '" + w[1] + "'");
    return count;
}

// The block's commands are there once; the copies make up the rest of the count.
void CloseRepeat(std::vector<ScriptCommand>& commands, const Repeat& repeat, const LineParser& p) {
    // With 2 commands before the block, 3 in it and a count of 4, the list ends at 2 + 3 * 4 = 14,
    // so 9 are added. The limit is checked before any memory is reserved.
    const std::size_t length = commands.size() - repeat.start;
    if (repeat.start + length * static_cast<std::size_t>(repeat.count) > kMaxCommands)
        throw p.Fail("the repeat makes more than " + std::to_string(kMaxCommands) + " commands");
    commands.reserve(repeat.start + length * static_cast<std::size_t>(repeat.count));
    for (int n = 1; n < repeat.count; ++n)
        for (std::size_t i = 0; i < length; ++i) commands.push_back(commands[repeat.start + i]);
}

// Everything a named pipe's writer sends, until it closes. Opened without blocking, so that
// a pipe nobody writes to yet can still be given up on.
std::string ReadPipe(const std::filesystem::path& file, const std::string& name, const std::function<bool()>& stopped) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ScriptError(name + ": cannot open the pipe: " + std::strerror(errno));
    // Closes the pipe on every way out, the throws included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string bytes;
    char buffer[4096];
    while (true) {
        if (stopped && stopped()) throw ScriptError(name + ": stopped while waiting for the pipe's writer");
        pollfd ready{fd, POLLIN, 0};
        // The wait ends after 100 ms so that `stopped` is asked again while the pipe is silent.
        // Reading without this wait would return 0 before any writer had come, which looks the
        // same as a writer that has finished.
        if (::poll(&ready, 1, 100) <= 0) continue;  // no writer yet, or a signal
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return bytes;  // the writer closed it
        if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EAGAIN && errno != EINTR)
            throw ScriptError(name + ": cannot read the pipe: " + std::strerror(errno));
    }
}

}  // namespace

// Gives messages like "script demo.txt:3: unknown command 'jump'".
ScriptError ScriptError::At(const std::string& file, int line, const std::string& message) {
    return ScriptError("script " + file + ":" + std::to_string(line) + ": " + message);
}

Script Script::Parse(std::istream& in, const std::string& fileName) {
    Script script;
    script._fileName = fileName;
    std::vector<Repeat> repeats;  // the open "repeat" blocks, innermost last
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts every line, blank ones and comments too, so the numbers match what an editor
        // shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The blanks the word splitter skips: a line of form feeds is blank, not a command.
        std::size_t first = line.find_first_not_of(" \t\v\f\r");
        // '#' starts a comment only as the first thing on a line; after a click path it belongs to
        // the path.
        if (first == std::string::npos || line[first] == '#') continue;
        const LineParser p(fileName, number);
        const std::vector<std::string> w = Words(line);
        if (w[0] == "repeat") {
            repeats.push_back({RepeatCount(w, p), script._commands.size(), number});
            continue;
        }
        if (w[0] == "end") {
            if (w.size() != 1) throw p.Fail("usage: end");
            if (repeats.empty()) throw p.Fail("'end' without a 'repeat'");
            // Blocks close from the inside out: a click in a "repeat 3" within a "repeat 2"
            // becomes 3 commands at the first "end", and the second "end" doubles those to 6.
            CloseRepeat(script._commands, repeats.back(), p);
            repeats.pop_back();
            continue;
        }
        ScriptCommand c = ParseLine(line, p);
        // Set before the enclosing block closes, so that every copy carries the line it was
        // written on.
        c.line = number;
        script._commands.push_back(std::move(c));
    }
    if (!repeats.empty())
        throw ScriptError::At(fileName, repeats.back().line, "'repeat' without an 'end'");
    return script;
}

Script Script::Load(const std::filesystem::path& file, const std::function<bool()>& stopped) {
    const std::string name = "script " + file.string();
    std::error_code ec;
    // A failed lookup is not reported here: such a status is neither folder nor pipe, so the open
    // below fails and gives the error.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) throw ScriptError(name + ": is a folder, not a script file");
    if (std::filesystem::is_fifo(status)) {
        // The pipe is read to its end before parsing, as an ifstream would block on it with no
        // chance to ask `stopped`.
        std::istringstream in(ReadPipe(file, name, stopped));
        return Parse(in, file.string());
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(name + ": cannot open the file");
    Script script = Parse(in, file.string());
    // getline stops on a read error just as it does at the end of the file, so without this check
    // a script cut short would pass for a whole one.
    if (in.bad()) throw ScriptError(name + ": cannot read the file");
    return script;
}

}  // namespace eng
