// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The script parser: what each line becomes, and which line a fault is reported on.
#include <gtest/gtest.h>

#include "host/Script.h"

namespace pv {
namespace {

TEST(ScriptParse, CommandsAndArguments) {
    ParsedScript s = parseScript(
        "# a comment\n"
        "\n"
        "wait 10\n"
        "wait 1.5s\n"
        "click 100 200.5\n"
        "tap buttons_mc/play_1   # pressed and released\n"
        "drag **/pin 30 40\n"
        "drag pin 30 40 5\n"
        "expect panel/title text=\"Hello there\" visible=true x>=-3.5\n"
        "expect trace contains=\"say \\\"hi\\\"\"\n"
        "expect sound asset=Bell count>=2 playing=false\n"
        "screenshot out.png\n");
    // Both checks are ASSERTs because the code below indexes commands, which would run past the
    // end of a shorter list.
    ASSERT_TRUE(s.ok()) << s.errorLine << ": " << s.error;
    ASSERT_EQ(s.commands.size(), 10u);
    EXPECT_EQ(s.commands[0].kind, CommandKind::Wait);
    // A bare number is a count of ticks; the "s" suffix gives a separate kind that keeps its
    // fraction.
    EXPECT_EQ(s.commands[0].ticks, 10);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].kind, CommandKind::WaitSeconds);
    EXPECT_DOUBLE_EQ(s.commands[1].seconds, 1.5);
    EXPECT_DOUBLE_EQ(s.commands[2].y, 200.5);
    // The exact match shows that the spaces and the trailing comment are cut off the path.
    EXPECT_EQ(s.commands[3].path, "buttons_mc/play_1");
    EXPECT_EQ(s.commands[4].ticks, 10);  // the default drag length
    EXPECT_EQ(s.commands[5].ticks, 5);

    const ScriptCommand& e = s.commands[6];
    ASSERT_EQ(e.checks.size(), 3u);
    // The quotes keep a value with a space in one check, so the line has three checks and not
    // four.
    EXPECT_EQ(e.checks[0].text, "Hello there");
    EXPECT_EQ(e.checks[1].kind, ValueKind::Bool);
    EXPECT_TRUE(e.checks[1].flag);
    // ">=" has to be read as one operator; taken as ">", it would leave "=-3.5", which is no
    // number.
    EXPECT_EQ(e.checks[2].op, CompareOp::GreaterEqual);
    EXPECT_DOUBLE_EQ(e.checks[2].number, -3.5);
    EXPECT_EQ(s.commands[7].subject, ExpectSubject::Trace);
    // After C++ unescaping the script holds \"hi\" inside a quoted value, and the parser removes
    // those backslashes.
    EXPECT_EQ(s.commands[7].checks[0].text, "say \"hi\"");
    EXPECT_EQ(s.commands[8].subject, ExpectSubject::Sound);
    EXPECT_EQ(s.commands[9].file, "out.png");
}

struct BadLine {
    const char* line;
    const char* message;  // part of the reported fault
};

// Each bad line is placed fourth, after a good command, a comment and a blank line, so errorLine 4
// proves that skipped lines are counted. In the limits, 1080000 ticks and 36000 seconds are the
// same length at 30 ticks a second.
TEST(ScriptParse, FaultsNameTheirLine) {
    const BadLine cases[] = {
        {"wait", "usage: wait"},
        {"wait soon", "whole number"},
        {"wait -1.5s", "must not be negative"},
        {"tapp play_1", "unknown command \"tapp\""},
        {"click 10", "usage: click X Y"},
        {"move 10 ten", "Y must be a number"},
        {"drag pin 1 2 0", "at least 1"},
        {"sweep", "usage: sweep PATH [SPACING]"},
        {"sweep pin 0.5", "SPACING must be at least 1"},
        {"expect play_1", "usage: expect"},
        {"expect play_1 frame", "expected key=value"},
        {"expect play_1 colour=3", "unknown key \"colour\""},
        {"expect play_1 label<on", "only with = or !="},
        {"expect play_1 visible=yes", "true or false"},
        {"expect play_1 frame=two", "frame must be a number"},
        {"expect play_1 text=\"open", "unterminated"},
        {"expect sound count=1", "needs asset=NAME"},
        {"release now", "usage: release"},
        // Values that would make the run go on for ever (at most ten hours of clock time).
        {"wait 2147483647", "the wait must be at most 1080000 ticks"},
        {"wait 99999999999999999999999", "the wait must be at most 1080000 ticks"},
        {"wait 1e300s", "the wait must be at most 36000s"},
        {"drag pin 1 2 2147483648", "TICKS must be at most 1080000 ticks"},
        // What is wrong is shown cut and with its control characters escaped.
        {"tap\x1b[2J", "unknown command \"tap\\x1b[2J\""},
    };
    for (const BadLine& c : cases) {
        std::string text = "wait 1\n# comment\n\n" + std::string(c.line) + "\nwait 1\n";
        ParsedScript s = parseScript(text);
        EXPECT_EQ(s.errorLine, 4) << c.line;
        EXPECT_NE(s.error.find(c.message), std::string::npos) << c.line << " -> " << s.error;
        // One fault rejects the whole script: even the good "wait 1" before it is not returned.
        EXPECT_TRUE(s.commands.empty()) << c.line;
    }
}

TEST(ScriptParse, ABadValueIsShownCutAndABomIsSkipped) {
    // Five million nines and the "x" make 5000001 bytes. The message must give that full size yet
    // stay under 200 characters itself.
    ParsedScript huge = parseScript("wait " + std::string(5'000'000, '9') + "x\n");
    ASSERT_FALSE(huge.ok());
    EXPECT_LT(huge.error.size(), 200u);
    EXPECT_NE(huge.error.find("...\" (5000001 bytes)"), std::string::npos) << huge.error;

    // The hex escape ends at "w", which is no hex digit, so exactly three bytes precede the
    // command.
    ParsedScript bom = parseScript("\xEF\xBB\xBFwait 3\nwait 1\n");
    ASSERT_TRUE(bom.ok()) << bom.error;
    ASSERT_EQ(bom.commands.size(), 2u);
    EXPECT_EQ(bom.commands[0].ticks, 3);
    // Only at the very start: elsewhere it is part of the line.
    EXPECT_FALSE(parseScript("wait 1\n\xEF\xBB\xBFwait 3\n").ok());
    // The limits are inclusive: the largest wait in either unit is still accepted.
    EXPECT_TRUE(parseScript("wait 1080000\nwait 36000s\n").ok());
}

}  // namespace
}  // namespace pv
