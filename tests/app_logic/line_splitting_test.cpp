/*
 * Checks three ways of cutting received text into lines that end at a line feed. LineBuffer is fed
 * by serial receive events and hands out one line per takeLine call. StreamLineSplitter carries an
 * unfinished tail from one read to the next and passes each whole line to a handler. splitDatagram
 * treats each datagram alone and drops its tail. The tests cover lines split across inputs,
 * over-long lines dropped whole along with their later pieces, bounds on waiting text, and calls
 * that forget held text.
 */
#include "app/logic/line_splitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tiderune {
namespace {

using Lines = std::vector<std::string>;

// One scripted run of serial events; taken holds one entry per event, so its size matches events.
struct SerialCase {
    const char* name;
    std::vector<std::string> events;  // what each receive event brings
    // When true, each event that yields a line is followed by discarding the remaining complete
    // lines, and those are counted in discarded.
    bool emptyBuffer;
    Lines taken;          // the line taken at each event ("" for none)
    int discarded;        // lines discarded in all
    std::string remains;  // the buffer afterwards
};

// Lets gtest name a failing case by its name field instead of dumping its long strings.
void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class LineBufferTest : public testing::TestWithParam<SerialCase> {};

// Each event appends and then takes at most one line, so a second line from the same event waits
// for the next event unless emptying discards it.
TEST_P(LineBufferTest, TakesOneLinePerEvent) {
    const SerialCase& c = GetParam();
    LineBuffer buffer;
    Lines taken;
    int discarded = 0;
    for (const std::string& e : c.events) {
        buffer.append(e);
        auto line = buffer.takeLine();
        // An event without a complete line records "", so positions in taken line up with events.
        taken.push_back(line.value_or(""));
        // Discarding only follows a taken line; an event that yields nothing leaves the partial
        // text alone.
        if (line && c.emptyBuffer) discarded += buffer.discardCompleteLines();
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(discarded, c.discarded);
    EXPECT_EQ(buffer.text(), c.remains);
}

// In TwoLinesOneEventEmptied, for example, the GGA line is taken, the RMC line is discarded (count
// 1) and "$GP" remains. In the long-line cases, 4096 characters before "\r\n" are kept, while 4097
// or 4099 'B's are dropped along with their line ending.
INSTANTIATE_TEST_SUITE_P(
    Events, LineBufferTest,
    testing::Values(
        SerialCase{"TwoLinesOneEventWait", {"$GPGGA,1*00\r\n$GPRMC,2*00\r\n", "x"}, false,
                   {"$GPGGA,1*00\r\n", "$GPRMC,2*00\r\n"}, 0, "x"},
        SerialCase{"TwoLinesOneEventEmptied", {"$GPGGA,1*00\r\n$GPRMC,2*00\r\n$GP"}, true, {"$GPGGA,1*00\r\n"}, 1,
                   "$GP"},
        SerialCase{"LineSplitOverEvents", {"$GPGGA,1", "23*00\r", "\n"}, false, {"", "", "$GPGGA,123*00\r\n"}, 0,
                   ""},
        SerialCase{"BareLineFeedEndsLine", {"abc\ndef"}, false, {"abc\n"}, 0, "def"},
        SerialCase{"EmptyLine", {"\n\n"}, true, {"\n"}, 1, ""},
        SerialCase{"NoLineFeedNothingTaken", {"$GPGGA", ",1,2"}, true, {"", ""}, 0, "$GPGGA,1,2"},
        // No line over the limit is taken, however it arrived; what follows it is.
        SerialCase{"OverLongLineInOneEvent", {"$A*00\r\n" + std::string(4097, 'B') + "\r\n$C*00\r\n", ""}, false,
                   {"$A*00\r\n", "$C*00\r\n"}, 0, ""},
        SerialCase{"OverLongLineOverEvents", {std::string(4000, 'B'), std::string(98, 'B'), "B\r\n$C*00\r\n"}, false,
                   {"", "", "$C*00\r\n"}, 0, ""},
        SerialCase{"LongestLineKept", {"$" + std::string(4095, 'B') + "\r", "\n"}, false,
                   {"", "$" + std::string(4095, 'B') + "\r\n"}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// clear() forgets the held half, so the second half comes out as a line of its own; the buffer
// cannot tell it was a tail.
TEST(LineBuffer, ClearLosesTheFirstHalfOfASplitLine) {
    LineBuffer buffer;
    buffer.append("$GPGGA,12");
    buffer.clear();  // a framing error between the halves
    buffer.append("3*00\r\n");
    EXPECT_EQ(buffer.takeLine(), "3*00\r\n");
}

// cut() keeps the complete lines already held and drops the partial "$GPGGA,2". It also drops the
// next incoming text up to its line feed, so "*00\r\n" is not handed out as a line.
TEST(LineBuffer, ACutDropsTheLineItSplitsWholeAndKeepsTheLinesBeforeIt) {
    LineBuffer buffer;
    buffer.append("$GPGGA,1*00\r\n$GPGGA,2");
    buffer.cut();  // "*00\r\n$GPGGA,3" never came in
    buffer.append("*00\r\n$GPGGA,4*00\r\n");
    EXPECT_EQ(buffer.takeLine(), "$GPGGA,1*00\r\n");
    EXPECT_EQ(buffer.takeLine(), "$GPGGA,4*00\r\n");
    EXPECT_TRUE(buffer.empty());
}

// With a line limit of 100, ten appends of 10 reach exactly 100 and succeed. The 101st character
// makes append fail, empties the buffer and counts one dropped line.
TEST(LineBuffer, TextWithoutLineFeedDoesNotGrowWithoutBound) {
    LineBuffer buffer(100, 1000);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(buffer.append(std::string(10, 'x')));
    EXPECT_FALSE(buffer.append("x"));  // 101 characters, no line feed
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.droppedLines(), 1);
    // The rest of that line goes when it comes; the next line is taken.
    buffer.append("x\r\n$GPZDA*00\r\n");
    EXPECT_EQ(buffer.takeLine(), "$GPZDA*00\r\n");
}

// Each round adds two 50-character lines and takes one, so 50 characters pile up per round until
// the 1000 total is passed.
TEST(LineBuffer, WaitingLinesAreBoundedToo) {
    LineBuffer buffer(100, 1000);
    const std::string line(49, 'a');
    int taken = 0;
    bool overflowed = false;
    for (int i = 0; i < 100 && !overflowed; ++i) {
        overflowed = !buffer.append(line + "\n" + line + "\n");  // two lines in, one out
        taken += buffer.takeLine().has_value();
    }
    EXPECT_TRUE(overflowed);
    EXPECT_LE(buffer.text().size(), 1000u);
    // On the failing round, the lines appended in all, 2*(taken+1), minus those taken is exactly
    // what waited, and all of it is counted.
    EXPECT_EQ(buffer.overflowLines(), 2 * (taken + 1) - taken);  // all that waited went

    // Overflowing in the middle of a line: the rest of that line goes when it comes, so the
    // next line handed on is a whole one.
    LineBuffer cut(MaxLineLength, 1000);
    // 991 characters plus "$GPGGA,1" make 999; "2,3" passes 1000 while a line is partial, losing
    // the 'a' line and the split GGA line.
    cut.append(std::string(990, 'a') + "\n$GPGGA,1");
    EXPECT_FALSE(cut.append("2,3"));
    // The GGA tail up to its line feed is discarded, so ZDA is the next line taken.
    cut.append(",4*00\r\n$GPZDA*00\r\n");
    EXPECT_EQ(cut.takeLine(), "$GPZDA*00\r\n");
    EXPECT_EQ(cut.overflowLines(), 2);
}

// Taking lines from the front of a 500-line backlog, with empty appends in between, must neither
// reorder nor lose any of them.
TEST(LineBuffer, LongBacklogKeepsOrder) {
    LineBuffer buffer;
    std::string all;
    for (int i = 0; i < 500; ++i) all += "line " + std::to_string(i) + "\r\n";
    buffer.append(all);
    for (int i = 0; i < 500; ++i) {
        auto line = buffer.takeLine();
        ASSERT_TRUE(line);
        EXPECT_EQ(*line, "line " + std::to_string(i) + "\r\n");
        buffer.append("");  // an event without data still compacts safely
    }
    EXPECT_TRUE(buffer.empty());
}

// carry is the text held after the last read; "a\nb" then "c\nd" joins into "bc\n" and keeps "d".
TEST(StreamLineSplitter, JoinsLinesSplitAcrossReads) {
    struct Case {
        std::vector<std::string> reads;
        Lines lines;
        std::string carry;
    };
    // In the last case no line feed separates the 6000 'A's from the GGA text, so they form one
    // over-long line that is dropped whole.
    const Case cases[] = {
        {{"$GPGGA,1*00\r\n$GPRMC,2*00\r\n"}, {"$GPGGA,1*00\r\n", "$GPRMC,2*00\r\n"}, ""},
        {{"$GPGGA,1", "*00\r\n$GPR", "MC,2*00\r", "\n"}, {"$GPGGA,1*00\r\n", "$GPRMC,2*00\r\n"}, ""},
        {{"a\nb", "c\nd"}, {"a\n", "bc\n"}, "d"},
        {{"\n"}, {"\n"}, ""},
        {{"no line feed"}, {}, "no line feed"},
        // Over-long lines are dropped whole, the part held from earlier reads included.
        {{"$GPGGA," + std::string(60000, 'B') + "\r\n$GPZDA*00\r\n"}, {"$GPZDA*00\r\n"}, ""},
        {{std::string(3000, 'A'), std::string(3000, 'A') + "$GPGGA,1*00\r", "\n$GPZDA*00\r\n$GP"},
         {"$GPZDA*00\r\n"},
         "$GP"},
    };
    for (const Case& c : cases) {
        StreamLineSplitter splitter;
        Lines got;
        for (const auto& r : c.reads) splitter.feed(r, [&](std::string_view l) { got.emplace_back(l); });
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(splitter.carry(), c.carry);
    }
}

// Ten characters are held. The eleventh drops the carry and counts it, and the next "ok\n" only
// ends that dropped line, so just the second "ok\n" is handed on.
TEST(StreamLineSplitter, DropsAnUnfinishedLineBeyondTheLimit) {
    StreamLineSplitter splitter(10);
    Lines got;
    auto add = [&](std::string_view l) { got.emplace_back(l); };
    splitter.feed("0123456789", add);
    splitter.feed("A", add);  // 11 characters without a line feed
    EXPECT_EQ(splitter.carry(), "");
    EXPECT_EQ(splitter.droppedCount(), 1);
    splitter.feed("ok\n", add);  // the end of the line dropped
    splitter.feed("ok\n", add);
    EXPECT_EQ(got, Lines{"ok\n"});
    // The same for a tail behind the last line feed of a read.
    splitter.feed("ok\n0123456789A", add);
    EXPECT_EQ(splitter.carry(), "");
    EXPECT_EQ(splitter.droppedCount(), 2);
}

// reset() drops the held "$GPGG", so it is not joined onto the ZDA line.
TEST(StreamLineSplitter, ResetForgetsTheCarry) {
    StreamLineSplitter splitter;
    Lines got;
    splitter.feed("$GPGG", [&](std::string_view l) { got.emplace_back(l); });
    splitter.reset();
    splitter.feed("$GPZDA*00\r\n", [&](std::string_view l) { got.emplace_back(l); });
    EXPECT_EQ(got, Lines{"$GPZDA*00\r\n"});
}

// A nested feed from inside the handler hands on "c\n" before the outer loop reaches "b\n", and no
// line is lost.
TEST(StreamLineSplitter, HandlerFeedingTheSameSplitterKeepsEveryLine) {
    StreamLineSplitter splitter;
    Lines got;
    bool fedAgain = false;
    std::function<void(std::string_view)> add = [&](std::string_view l) {
        got.emplace_back(l);
        if (!fedAgain) {
            fedAgain = true;
            splitter.feed("c\n", add);
        }
    };
    splitter.feed("a\nb\n", add);
    EXPECT_EQ(got, (Lines{"a\n", "c\n", "b\n"}));
}

// splitDatagram keeps no state between calls. It hands on each complete line, drops the unfinished
// tail, and drops an over-long line while the lines after it still pass.
TEST(SplitDatagram, EveryCompleteLineTailDropped) {
    Lines got;
    splitDatagram("$A*00\r\n$B*00\r\n$C*00\r\n$D", [&](std::string_view l) { got.emplace_back(l); });
    EXPECT_EQ(got, (Lines{"$A*00\r\n", "$B*00\r\n", "$C*00\r\n"}));
    got.clear();
    splitDatagram("no line feed", [&](std::string_view l) { got.emplace_back(l); });
    EXPECT_TRUE(got.empty());
    splitDatagram("$GPGGA," + std::string(60000, 'B') + "\r\n$A*00\r\n", [&](std::string_view l) { got.emplace_back(l); });
    EXPECT_EQ(got, Lines{"$A*00\r\n"});
}

}  // namespace
}  // namespace tiderune
