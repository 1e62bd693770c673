/*
 * Feeds argument lists to CommandLine::Parse and checks either the options that come back or the
 * text of the CommandLineError it throws. Good and bad inputs sit in two tables, each walked by a
 * loop that joins the arguments into one line just for failure messages. The lists hold no program
 * name, so the empty list stands for a plain start. The last test looks for option names in the
 * usage text.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

using eng::AppOptions;
using eng::CommandLine;
using eng::CommandLineError;
using eng::PresenterMode;

TEST(CommandLine, GoodOptions) {
    // A case carries a predicate instead of a whole expected AppOptions, so it judges only the
    // fields it is about and says nothing of the others.
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const AppOptions&)> check;
    };
    // Both spellings of a value are covered, '--seed 42' and '--seed=...'. The long seed is 2^64 -
    // 1, the largest unsigned 64-bit value, which a signed or floating-point step in the parser
    // would spoil. The doubles compared with == (2.5, 4.0, 1.5) are exact in binary, so no
    // tolerance is needed.
    const Case cases[] = {
        {{}, [](auto& o) { return o.mode == PresenterMode::Window && !o.seed && !o.script && !o.dump; }},
        {{"--headless"}, [](auto& o) { return o.mode == PresenterMode::Headless; }},
        {{"--offscreen"}, [](auto& o) { return o.mode == PresenterMode::Offscreen; }},
        {{"--seed", "42"}, [](auto& o) { return o.seed == 42u; }},
        {{"--seed=18446744073709551615"}, [](auto& o) { return o.seed == 18446744073709551615ull; }},
        {{"--save", "/tmp/a b/save.db"}, [](auto& o) { return o.save == "/tmp/a b/save.db"; }},
        {{"--data", "d"}, [](auto& o) { return o.data == "d"; }},
        {{"--script", "s.txt"}, [](auto& o) { return o.script == "s.txt"; }},
        {{"--autoplay", "--dump"}, [](auto& o) { return o.autoplay && o.dump; }},
        {{"--seconds", "2.5"}, [](auto& o) { return o.seconds == 2.5; }},
        {{"--headless", "--speed", "4"}, [](auto& o) { return o.speed == 4.0; }},
        {{"--offscreen", "--screenshot", "a.png", "--at", "1.5"},
         [](auto& o) { return o.screenshot == "a.png" && o.screenshotAt == 1.5; }},
        {{"--offscreen", "--screenshot", "a.png"}, [](auto& o) { return o.screenshotAt == 0; }},
        {{"--scene", "arena"}, [](auto& o) { return o.scene == "arena"; }},
        {{"--scene", "duel", "--enemies", "Archer,Caster"}, [](auto& o) { return o.enemies == "Archer,Caster"; }},
        {{"--size", "2340x1080"}, [](auto& o) { return o.size == std::pair{2340, 1080}; }},
        {{"--help"}, [](auto& o) { return o.help; }},
        // Help wins over a combination that would otherwise be refused.
        {{"--help", "--headless", "--offscreen"}, [](auto& o) { return o.help; }},
    };
    for (const Case& c : cases) {
        std::string line;
        for (auto& a : c.args) line += a + " ";
        AppOptions o;
        // The options are declared before the macro so that the check below can read them. A throw
        // here ends the whole test, while a failed check lets the remaining cases run.
        ASSERT_NO_THROW(o = CommandLine::Parse(c.args)) << line;
        EXPECT_TRUE(c.check(o)) << line;
    }
}

TEST(CommandLine, BadOptionsSayWhatIsWrong) {
    // Each text is a fragment that must occur somewhere in the message, so the wording around it
    // is free. The seed of twenty nines is above 2^64 - 1 and gets the same answer as '12x'.
    // '--speed 2' is refused alone, though '--headless --speed 4' passes in the table above.
    // '10x10' has the right shape and is still refused.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "12x"}, "--seed needs a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
        {{"--seconds", "0"}, "--seconds needs a number above 0"},
        {{"--seconds", "abc"}, "--seconds needs a number"},
        {{"--seconds", "inf"}, "--seconds needs a number"},
        {{"--headless", "--speed", "-2"}, "--speed needs a number above 0"},
        {{"--speed", "2"}, "--speed paces"},
        {{"--offscreen", "--screenshot", "a.png", "--at", "-1"}, "--at needs a number of 0 or more"},
        {{"--at", "1"}, "--at goes with --screenshot"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a picture"},
        {{"--offscreen", "--screenshot", "a.png", "--seconds", "2", "--at", "3"}, "--at 3 is after --seconds 2"},
        {{"--headless", "--offscreen"}, "exclude each other"},
        {{"--save="}, "--save needs a path"},
        {{"--dump=yes"}, "--dump takes no value"},
        {{"--scene", ""}, "--scene needs a name"},
        {{"--enemies", "Archer"}, "--enemies goes with --scene"},
        {{"--scene", "duel", "--enemies="}, "--enemies needs a list"},
        {{"--weapon", "3"}, "--weapon goes with --scene"},
        {{"--scene", "duel", "--weapon", "0"}, "--weapon needs a weapon number"},
        {{"--scene", "duel", "--weapon", "two"}, "--weapon needs a weapon number"},
        {{"--wear", "2,5"}, "--wear goes with --scene"},
        {{"--scene", "duel", "--wear="}, "--wear needs what to wear"},
        {{"--size", "1920"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1920x1080x2"}, "--size needs WIDTHxHEIGHT"},
    };
    for (const auto& [args, message] : cases) {
        std::string line;
        for (auto& a : args) line += a + " ";
        try {
            // Getting past this call means the arguments were accepted. ADD_FAILURE neither throws
            // nor returns, so the loop goes on to the next case. An exception of another type is
            // not caught here and fails the test at once.
            CommandLine::Parse(args);
            ADD_FAILURE() << "accepted: " << line;
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << line << "-> " << e.what();
        }
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    // Presence is the only thing checked: each name is searched for as plain text, whatever its
    // place or description in the usage.
    std::string usage = CommandLine::Usage();
    for (const char* option : {"--headless", "--offscreen", "--seed", "--save", "--data", "--script", "--autoplay",
                               "--seconds", "--speed", "--screenshot", "--at", "--dump", "--scene", "--enemies", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}
