/*
 * Turns the argument strings into an AppOptions, or throws CommandLineError at the first one it
 * cannot accept. Parse walks the arguments once and looks each name up in two tables, one for bare
 * flags and one for options with a value. A table entry writes its result straight into the
 * AppOptions, most values passing through a strict converter on the way. Rules that involve
 * several options wait until the walk is over, because options may come in any order.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include <spdlog/fmt/fmt.h>

namespace eng {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "1.5x" leaves `end` short of the end and is refused, as is an empty value. The isfinite test is
// needed because from_chars also reads "inf" and "nan".
double PositiveNumber(const std::string& option, const std::string& value, bool allowZero) {
    double v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v) || v < 0 ||
        (!allowZero && v == 0))
        throw CommandLineError(option + " needs a number " + (allowZero ? "of 0 or more" : "above 0") +
                               ", not '" + value + "'");
    return v;
}

// Reading into an unsigned type makes from_chars refuse a minus sign, so "-1" is an error and does
// not wrap round to a huge seed. A number too large for 64 bits sets `ec` and is refused as well.
std::uint64_t Seed(const std::string& value) {
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size())
        throw CommandLineError("--seed needs a whole number of 0 or more, not '" + value + "'");
    return v;
}

// 0 is refused because AppOptions uses it for "no weapon given", which is also how
// CheckCombination reads it.
int Weapon(const std::string& value) {
    int v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size() || v < 1)
        throw CommandLineError("--weapon needs a weapon number of 1 or more, not '" + value + "'");
    return v;
}

// "1920x1080": both sides whole numbers from 16 to 16384.
std::pair<int, int> Size(const std::string& option, const std::string& value) {
    const std::size_t x = value.find('x');
    int w = 0, h = 0;
    // Without an 'x' the position is npos and must not be added to the data pointer, so the
    // parsing below runs only when one was found.
    bool ok = x != std::string::npos;
    if (ok) {
        auto [e1, c1] = std::from_chars(value.data(), value.data() + x, w);
        auto [e2, c2] = std::from_chars(value.data() + x + 1, value.data() + value.size(), h);
        // Both numbers must fill their side of the first 'x'. For "1920x1080" that is characters 0
        // to 3 and 5 to 8; "1920x10x80" fails because the height stops at the second 'x'.
        ok = c1 == std::errc() && c2 == std::errc() && e1 == value.data() + x && e2 == value.data() + value.size();
    }
    if (!ok || w < 16 || h < 16 || w > 16384 || h > 16384)
        throw CommandLineError(option + " needs WIDTHxHEIGHT in pixels, like 1920x1080, not '" + value + "'");
    return {w, h};
}

std::filesystem::path Path(const std::string& option, const std::string& value) {
    if (value.empty()) throw CommandLineError(option + " needs a path");
    return value;
}

using Flag = std::function<void(AppOptions&)>;
using Valued = std::function<void(AppOptions&, const std::string& value)>;

// Options that stand alone; Parse refuses a value for them. The map is built on the first call and
// lives until the program ends, so iterators into it stay good between calls.
const std::map<std::string, Flag>& Flags() {
    static const std::map<std::string, Flag> flags = {
        {"--headless", [](AppOptions& o) { o.mode = PresenterMode::Headless; }},
        {"--offscreen", [](AppOptions& o) { o.mode = PresenterMode::Offscreen; }},
        {"--autoplay", [](AppOptions& o) { o.autoplay = true; }},
        {"--dump", [](AppOptions& o) { o.dump = true; }},
        {"--fight", [](AppOptions& o) { o.fight = true; }},
        {"--help", [](AppOptions& o) { o.help = true; }},
        {"-h", [](AppOptions& o) { o.help = true; }},
    };
    return flags;
}

// Options that need a value. An entry passes its own name to the converters that several options
// share, so that the error names the option the user typed. When an option is given twice, the
// later value overwrites the earlier one.
const std::map<std::string, Valued>& ValuedOptions() {
    static const std::map<std::string, Valued> options = {
        {"--seed", [](AppOptions& o, const std::string& v) { o.seed = Seed(v); }},
        {"--weapon", [](AppOptions& o, const std::string& v) { o.weapon = Weapon(v); }},
        {"--save", [](AppOptions& o, const std::string& v) { o.save = Path("--save", v); }},
        {"--data", [](AppOptions& o, const std::string& v) { o.data = Path("--data", v); }},
        {"--script", [](AppOptions& o, const std::string& v) { o.script = Path("--script", v); }},
        {"--screenshot", [](AppOptions& o, const std::string& v) { o.screenshot = Path("--screenshot", v); }},
        {"--at", [](AppOptions& o, const std::string& v) { o.screenshotAt = PositiveNumber("--at", v, true); }},
        {"--seconds", [](AppOptions& o, const std::string& v) { o.seconds = PositiveNumber("--seconds", v, false); }},
        {"--speed", [](AppOptions& o, const std::string& v) { o.speed = PositiveNumber("--speed", v, false); }},
        {"--size", [](AppOptions& o, const std::string& v) { o.size = Size("--size", v); }},
        {"--scene", [](AppOptions& o, const std::string& v) {
             // An empty scene name means "the game's own start" in AppOptions, so "--scene=" would
             // otherwise pass unnoticed as if it had not been given.
             if (v.empty()) throw CommandLineError("--scene needs a name");
             o.scene = v;
         }},
        {"--enemies", [](AppOptions& o, const std::string& v) {
             if (v.empty()) throw CommandLineError("--enemies needs a list of kinds");
             o.enemies = v;
         }},
        {"--wear", [](AppOptions& o, const std::string& v) {
             if (v.empty()) throw CommandLineError("--wear needs what to wear");
             o.wear = v;
         }},
    };
    return options;
}

// `atGiven` and `modes` come from Parse because AppOptions cannot tell: "--at 0" leaves the same
// value as the default, and `mode` holds only the last mode set.
void CheckCombination(const AppOptions& o, bool atGiven, int modes) {
    if (modes > 1) throw CommandLineError("--headless and --offscreen exclude each other");
    if (atGiven && !o.screenshot) throw CommandLineError("--at goes with --screenshot");
    if (!o.enemies.empty() && o.scene.empty()) throw CommandLineError("--enemies goes with --scene");
    if (o.fight && o.scene.empty()) throw CommandLineError("--fight goes with --scene");
    if (o.weapon && o.scene.empty()) throw CommandLineError("--weapon goes with --scene");
    if (!o.wear.empty() && o.scene.empty()) throw CommandLineError("--wear goes with --scene");
    if (o.screenshot && o.mode == PresenterMode::Headless)
        throw CommandLineError("--screenshot needs a picture: use --offscreen or a window, not --headless");
    // Equal times pass: "--at 5 --seconds 5" is accepted, "--at 6 --seconds 5" is not. The default
    // time of 0 cannot fail here, since --seconds must be above 0.
    if (o.screenshot && o.seconds && o.screenshotAt > *o.seconds)
        throw CommandLineError(fmt::format("--at {} is after --seconds {}: the run would stop before the picture",
                                           o.screenshotAt, *o.seconds));
    if (o.speed && o.mode == PresenterMode::Window)
        throw CommandLineError("--speed paces --headless or --offscreen runs; a window follows the display");
}

}  // namespace

AppOptions CommandLine::Parse(const std::vector<std::string>& args) {
    AppOptions o;
    bool atGiven = false;
    int modes = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only names with two dashes are split, and at the first '=', so "--save=a=b" gives the
        // name "--save" and the value "a=b".
        if (std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            // The value is cut out first, because the next line shortens `name` and drops that
            // part.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (auto f = Flags().find(name); f != Flags().end()) {
            if (value) throw CommandLineError(name + " takes no value");
            f->second(o);
            modes += name == "--headless" || name == "--offscreen";
            continue;
        }
        auto v = ValuedOptions().find(name);
        if (v == ValuedOptions().end()) {
            if (name.starts_with("-")) throw CommandLineError("unknown option '" + name + "'");
            throw CommandLineError("unexpected argument '" + name + "'");
        }
        // A value given with '=' counts even when empty: "--save=" does not swallow the next
        // argument but goes to Path, which refuses it.
        if (!value) {
            if (i + 1 >= args.size()) throw CommandLineError(name + " needs a value");
            // The next argument is taken as it stands, even with a leading dash, so "--at -1" gets
            // as far as PositiveNumber and its message. Advancing `i` keeps the loop from reading
            // the value as an option.
            value = args[++i];
        }
        v->second(o, *value);
        atGiven = atGiven || name == "--at";
    }
    // A request for help skips the rules on combinations, though a bad single option has already
    // thrown by now.
    if (!o.help) CheckCombination(o, atGiven, modes);
    return o;
}

// This text is kept by hand, apart from the two tables, so an option added there has to be added
// here too.
std::string CommandLine::Usage() {
    return "usage: brightkeep [options]\n"
           "  --headless            no window and no sound\n"
           "  --offscreen           draw without a display (for screenshots)\n"
           "  --seed N              seed of the run's randomness\n"
           "  --save PATH           save file (else $BRIGHTKEEP_SAVE, else the user's data folder)\n"
           "  --data DIR            game data (else $BRIGHTKEEP_DATA, else data/ beside the program)\n"
           "  --script FILE         play scripted input, then stop\n"
           "  --autoplay            a bot plays\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --speed X             pace a headless or offscreen run at X times real time\n"
           "  --screenshot PATH     save the frame shown at --at SECONDS (default 0), then stop\n"
           "  --at SECONDS          when to take the --screenshot\n"
           "  --dump                print the game state as one JSON line at the end\n"
           "  --scene NAME          start in a named scene instead of the game's start\n"
           "  --enemies A,B,...     the combatants a scene sets up (with --scene)\n"
           "  --fight               they attack, too (with --scene)\n"
           "  --weapon N            the player's weapon there (with --scene)\n"
           "  --wear LIST           what they wear (with --scene; the duel: helmet,shield ids)\n"
           "  --size WxH            window or offscreen size in pixels (default from the settings)\n"
           "  --help                this text\n";
}

}  // namespace eng
