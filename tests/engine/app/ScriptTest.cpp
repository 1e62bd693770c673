/*
 * Turns script text into a flat list of commands and checks the result, both from strings and from
 * disk. The string tests go through Parse and compare a command's kind, values and 1-based source
 * line, or the start of the ScriptError text for bad input. The disk tests go through Script::Load
 * with a missing path, a folder and a named pipe, where loading waits for a writer until a stop
 * callback ends the wait.
 */
#include "engine/app/Script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "tests/engine/app/AppTestSupport.h"

using eng::Script;
using eng::ScriptCommand;
using eng::ScriptError;

namespace {
// The name given here is the one error messages carry, so the bad-line table expects "script
// t.txt:" and then the line number.
Script Parse(const std::string& text) {
    std::istringstream in(text);
    return Script::Parse(in, "t.txt");
}
}  // namespace

TEST(Script, ParsesEveryCommandAndSkipsCommentsAndBlanks) {
    Script s = Parse(
        "# a comment\n"
        "\n"
        "wait 0.5\n"
        "   press -100 200.5\r\n"
        "move 1e2 -3\n"
        "release\n"
        "drag 0 0 300 -40 0.25\n"
        "  # indented comment\n"
        "click Canvas/Start View/PlayButton  \n"
        "key back\n"
        "screenshot out/shot one.png\n"
        "dump\n");
    using K = ScriptCommand::Kind;
    const auto& c = s.Commands();
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].kind, K::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, K::Press);
    // This line is indented and ends in \r\n; neither may disturb its numbers.
    EXPECT_EQ(c[1].from, (eng::Vec2{-100, 200.5f}));
    EXPECT_EQ(c[2].from, (eng::Vec2{100, -3}));
    EXPECT_EQ(c[3].kind, K::Release);
    EXPECT_EQ(c[4].kind, K::Drag);
    EXPECT_EQ(c[4].to, (eng::Vec2{300, -40}));
    EXPECT_DOUBLE_EQ(c[4].seconds, 0.25);
    EXPECT_EQ(c[5].kind, K::Click);
    // The path runs to the end of its line, so the space inside "Start View" stays while the
    // trailing blanks go.
    EXPECT_EQ(c[5].text, "Canvas/Start View/PlayButton");
    EXPECT_EQ(c[5].line, 9);
    EXPECT_EQ(c[6].kind, K::KeyBack);
    EXPECT_EQ(c[7].text, "out/shot one.png");
    EXPECT_EQ(c[8].kind, K::Dump);
}

TEST(Script, LinesOfOtherBlanksAreBlankLines) {
    Script s = Parse("wait 1\n\f\n\v \t\n\r\r\nkey back\n");
    ASSERT_EQ(s.Commands().size(), 2u);
    EXPECT_EQ(s.Commands()[1].line, 5);
}

TEST(Script, BadLinesNameFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"wait 1\njump 3\n", "script t.txt:2: unknown command 'jump'"},
        {"# c\n\nwait\n", "script t.txt:3: usage: wait SECONDS"},
        {"wait -1\n", "script t.txt:1: seconds must be 0 or more"},
        {"wait 1s\n", "script t.txt:1: seconds is not a number: '1s'"},
        {"wait nan\n", "script t.txt:1: seconds is not a number"},
        {"press 10\n", "script t.txt:1: usage: press X Y"},
        {"press 10 20 30\n", "script t.txt:1: usage: press X Y"},
        {"move a 2\n", "script t.txt:1: x is not a number: 'a'"},
        {"release now\n", "script t.txt:1: usage: release"},
        {"drag 0 0 1 1\n", "script t.txt:1: usage: drag X0 Y0 X1 Y1 SECONDS"},
        {"drag 0 0 1 1 0\n", "script t.txt:1: seconds must be more than 0"},
        {"click\n", "script t.txt:1: usage: click PATH"},
        {"key enter\n", "script t.txt:1: unknown key 'enter'"},
        {"screenshot\n", "script t.txt:1: usage: screenshot FILE"},
        {"dump\ndump all\n", "script t.txt:2: usage: dump"},
        {"Wait 1\n", "script t.txt:1: unknown command 'Wait'"},
        {"repeat\nend\n", "script t.txt:1: usage: repeat COUNT"},
        {"repeat 0\nend\n", "script t.txt:1: the count must be a whole number of 1 or more: '0'"},
        {"repeat 2.5\nend\n", "script t.txt:1: the count must be a whole number"},
        {"wait 1\nend\n", "script t.txt:2: 'end' without a 'repeat'"},
        {"repeat 2\nrepeat 3\ndump\nend\n", "script t.txt:1: 'repeat' without an 'end'"},
        {"repeat 2\ndump\nend now\n", "script t.txt:3: usage: end"},
        {"repeat 1000\nrepeat 1000\ndump\nend\nend\n", "script t.txt:5: the repeat makes more than 100000 commands"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptError& e) {
            // Compares just as many characters as the expected text has, so a table entry may stop
            // before the end of the message.
            EXPECT_EQ(std::string(e.what()).substr(0, message.size()), message) << e.what();
        }
    }
}

TEST(Script, ARepeatedBlockRunsItsCountOfTimesNestedBlocksIncluded) {
    Script s = Parse(
        "wait 1\n"
        "repeat 2\n"
        "  press 0 0\n"
        "  repeat 3\n"
        "    dump\n"
        "  end\n"
        "end\n"
        "release\n");
    using K = ScriptCommand::Kind;
    // The outer body is one press and three dumps, 4 commands; run twice that is 8, and the wait
    // and release make 10.
    std::vector<K> kinds;
    std::vector<int> lines;
    for (const auto& c : s.Commands()) {
        kinds.push_back(c.kind);
        lines.push_back(c.line);
    }
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Press, K::Dump, K::Dump, K::Dump, K::Press, K::Dump, K::Dump,
                                     K::Dump, K::Release}));
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 5, 5, 5, 3, 5, 5, 5, 8})) << "copies keep the line they came from";
}

TEST(Script, MissingFileOrAFolderIsAScriptError) {
    TempFolder folder;
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder.Path() / "none.txt", "cannot open the file"},
        {folder.Path(), "is a folder, not a script file"},
    };
    for (auto& [file, says] : cases) {
        try {
            Script::Load(file);
            ADD_FAILURE() << "loaded " << file;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

TEST(Script, PipeIsReadUntilItsWriterClosesIt) {
    TempFolder folder;
    const auto pipe = folder.Path() / "script.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own
    // thread; on one thread it would never reach Load.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the reader waits for it
        // The temporary stream closes at the end of this statement, which gives the reader its end
        // of file.
        std::ofstream(pipe) << "wait 1\nkey back\n";
    });
    Script s = Script::Load(pipe);
    // Join before the assertions: a failed ASSERT returns at once, and destroying a thread that is
    // still joinable ends the program.
    writer.join();
    ASSERT_EQ(s.Commands().size(), 2u);
    EXPECT_EQ(s.Commands()[1].line, 2);
}

TEST(Script, WaitForAPipesWriterEndsWhenStopped) {
    TempFolder folder;
    const auto pipe = folder.Path() / "script.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    // Nothing ever opens this pipe for writing, so the wait can end just through this callback,
    // which turns true after 200 ms.
    auto stopped = [&] { return std::chrono::steady_clock::now() - started > std::chrono::milliseconds(200); };
    EXPECT_THROW(Script::Load(pipe, stopped), ScriptError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));  // not for good
}
