/*
 * These tests drive ProcessSentence with fakes that turn every outward call into a line of text,
 * so each test can assert which calls happened and in what order. Each test starts from a fresh
 * heap-allocated CoreState. The tests cover the order of monitor, log and checksum rejection;
 * tag-block stripping; the range check on the system index; the checksum gate; sentence-type
 * recognition; AIS routing; notice flooding; the monitor's counters; and inputs that try to break
 * the number fields.
 */
#include "core/intake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/parsers.h"

using namespace tiderune;

namespace {

// Every outward call, in order, as one line of text.
class RecordingSink : public CoreSink {
public:
    // Notices are recorded as title and text, so the flood test can count how many reached the
    // sink and which kinds they were.
    void notice(const Notice& n) override { calls.push_back("notice " + n.title + " | " + n.text); }
    void showRawMessage(int system, std::string_view text) override {
        calls.push_back("monitor " + std::to_string(system) + " " + std::string(text));
    }
    void writeLogLine(int system, std::string_view text) override {
        calls.push_back("log " + std::to_string(system) + " " + std::string(text));
    }
    // The rejected text is the running reject count as the panel shows it, for example " 1".
    void showChecksumRejected(int system, int panel, const std::string& text) override {
        calls.push_back("rejected " + std::to_string(system) + " panel " + std::to_string(panel) + " '" + text + "'");
    }
    std::vector<std::string> calls;
};

class RecordingAis : public AisServices {
public:
    // Writing "seen" into the record lets a test prove that the stored VDM record is the same one
    // handed to processVDM.
    void processVDM(int system, const std::string& text, VDMRecord& vdm) override {
        calls.push_back("vdm " + std::to_string(system) + " " + text);
        vdm.Payload = "seen";
    }
    void storeAISTarget(int system) override { calls.push_back("store " + std::to_string(system)); }
    std::vector<std::string> calls;
};

// This adds "*" and the computed checksum but no CR LF, so callers append line endings themselves.
std::string withChecksum(const std::string& body) { return body + "*" + CalcChecksum(body); }

class Intake : public ::testing::Test {
protected:
    void feed(int system, const std::string& text) { ProcessSentence(*state, sink, ais, system, text); }
    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    RecordingSink sink;
    RecordingAis ais;
};

// The line carries a matching checksum, so it passes the gate whenever ChecksumTest is on.
const std::string kGGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

}  // namespace

// The raw line, with its bad checksum and CR LF, reaches the monitor and the log before the gate
// rejects it. NMEACurrentSystem is set even though the line goes no further, and the rejection is
// reported on panel 5 with the new count.
TEST_F(Intake, MonitorAndLogSeeTheLineBeforeAnythingElse) {
    state->config.WindowVisible[2][VisibleForms::NMEAMonitor] = true;
    state->run.LoggingOn = true;
    state->config.ChecksumTest[2] = true;
    feed(2, "$GPGGA,bad*00\r\n");
    EXPECT_EQ(state->NMEACurrentSystem, 2);
    ASSERT_EQ(sink.calls.size(), 3u);
    EXPECT_EQ(sink.calls[0], "monitor 2 $GPGGA,bad*00\r\n");
    EXPECT_EQ(sink.calls[1], "log 2 $GPGGA,bad*00\r\n");
    EXPECT_EQ(sink.calls[2], "rejected 2 panel 5 ' 1'");
    EXPECT_EQ(state->ChecksumRejected[2], 1);
    EXPECT_EQ(state->NMEAMessages[2].GGAText, "");  // dropped by the gate
}

TEST_F(Intake, TagBlocks) {
    state->config.ChecksumTest[1] = true;
    state->run.LoggingOn = true;
    // The log gets the line with its tag block. The parser and the stored GGAText see only the
    // sentence after the closing backslash, and the tag block's own "*4A" does not trip the gate.
    const std::string tagged = "\\s:r003669945,c:1241544035*4A\\" + kGGA + "\r\n";
    feed(1, tagged);
    ASSERT_FALSE(sink.calls.empty());
    EXPECT_EQ(sink.calls[0], "log 1 " + tagged);  // the raw log keeps the line whole
    state->run.LoggingOn = false;
    EXPECT_EQ(state->NMEAMessages[1].GGAText, kGGA + "\r\n");
    EXPECT_EQ(state->NMEAMessages[1].GGA.Time, "12:35:19");
    EXPECT_EQ(state->ChecksumRejected[1], 0);

    // One or three backslashes leave nothing to work on: rejected with the test on ...
    feed(1, "\\only one " + kGGA);
    feed(1, "\\a\\b\\" + kGGA);
    EXPECT_EQ(state->ChecksumRejected[1], 2);
    // ... and dropped silently with it off.
    state->config.ChecksumTest[1] = false;
    sink.calls.clear();
    feed(1, "\\only one " + kGGA);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(state->ChecksumRejected[1], 2);

    // removeTagBlock returns a line without a leading backslash unchanged. Runs of 2 or 10
    // backslashes strip to an empty view, and 11 gives nullopt.
    EXPECT_EQ(removeTagBlock("no tag"), std::optional<std::string_view>("no tag"));
    EXPECT_EQ(removeTagBlock("\\\\"), std::optional<std::string_view>(""));
    EXPECT_EQ(removeTagBlock(std::string(10, '\\')), std::optional<std::string_view>(""));
    EXPECT_EQ(removeTagBlock(std::string(11, '\\')), std::nullopt);
}

// A line made of 11 backslashes and a sentence throws SubscriptOutOfRange. The monitor and log
// calls are already made by then, and nothing is stored.
TEST_F(Intake, ElevenBackslashesAbandonTheLineAfterMonitorAndLog) {
    state->config.WindowVisible[1][VisibleForms::NMEAMonitor] = true;
    state->run.LoggingOn = true;
    const std::string line = std::string(11, '\\') + kGGA;
    try {
        feed(1, line);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
    EXPECT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(state->NMEAMessages[1].GGAText, "");
}

// Each out-of-range index throws before the sink hears anything, and the error text names the
// system.
TEST_F(Intake, SystemOutsideOneToFourIsRefusedBeforeAnythingHappens) {
    for (int s : {0, 5, -1, 32767}) {
        try {
            feed(s, kGGA);
            FAIL() << "system " << s << " accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
            EXPECT_NE(e.description().find("system"), std::string::npos);
        }
    }
    EXPECT_TRUE(sink.calls.empty());
}

// With the gate off, as it is by default here, a wrong checksum and a missing one both parse. With
// the gate on, a wrong "*00" keeps the old heading and counts one rejection.
TEST_F(Intake, ChecksumGateOffParsesBadSentences) {
    feed(3, "$GPHDT,123.5,T*00");
    feed(3, "$GPVTG,1,T,2,M,3,N,4,K,A");
    EXPECT_FLOAT_EQ(state->NMEAMessages[3].HDT.Heading, 123.5f);
    EXPECT_FLOAT_EQ(state->NMEAMessages[3].VTG.SpeedKmh, 4);
    state->config.ChecksumTest[3] = true;
    feed(3, "$GPHDT,200,T*00");
    EXPECT_FLOAT_EQ(state->NMEAMessages[3].HDT.Heading, 123.5f);
    feed(3, withChecksum("$GPHDT,200,T") + "\r\n");
    EXPECT_FLOAT_EQ(state->NMEAMessages[3].HDT.Heading, 200);
    EXPECT_EQ(state->ChecksumRejected[3], 1);
    // A control character in a sentence: a checksum error with the test on, never analysed
    // with it off. "59<NUL>25" would otherwise read as 59 deg 00'.
    const std::string damaged = withChecksum(std::string("$GPHDT,2\x00" "5,T", 13)) + "\r\n";
    feed(3, damaged);
    EXPECT_EQ(state->ChecksumRejected[3], 2);
    state->config.ChecksumTest[3] = false;
    feed(3, damaged);
    EXPECT_FLOAT_EQ(state->NMEAMessages[3].HDT.Heading, 200);
    EXPECT_EQ(state->ChecksumRejected[3], 2);
}

// Both checksum digits count, for the gate and for the monitor's counters alike.
TEST_F(Intake, ChecksumGateAndMonitorCheckBothDigits) {
    const std::string body = "$GPHDT,200,T";  // checksum 29
    const struct Case {
        const char* sum;
        bool ok;
    } cases[] = {{"29", true}, {"39", false}, {"19", false}, {"28", false}, {"2A", false}, {"92", false}};
    state->config.ChecksumTest[1] = true;
    for (const Case& c : cases) {
        const std::string line = body + "*" + c.sum + "\r\n";
        state->NMEAMessages[1].HDT.Heading = 0;
        feed(1, line);
        EXPECT_EQ(state->NMEAMessages[1].HDT.Heading, c.ok ? 200.0f : 0.0f) << c.sum;
        // A fresh state per case means the monitor's OK counter reads 1 or 0 for this line alone.
        CoreState counted;
        CoreSink quiet;
        ShowRawMessage(counted, quiet, 1, line);
        EXPECT_EQ(counted.Monitor[1].MonitorChecksumOK, c.ok ? 1 : 0) << c.sum;
    }
}

// Matching is case-sensitive, and when several rows fit a text, the earliest row in the table
// wins. This is why mixed texts such as "$GPRMCGSV" resolve to their first type.
TEST(Recognition, TableOrderAndPositions) {
    struct Case { const char* text; std::optional<SentenceType> type; };
    const Case cases[] = {
        {"$GPGGA,", SentenceType::GGA},       {"$GNGNS,", SentenceType::GNS},
        {"$GPGLL,", SentenceType::GLL},       {"$GPRMC,", SentenceType::RMC},
        {"$GPZDA,", SentenceType::ZDA},       {"$GPVTG,", SentenceType::VTG},
        {"$GPGSA,", SentenceType::GSA},       {"$GPGST,", SentenceType::GST},
        {"$GPGSV,", SentenceType::GSV},       {"$PGSV,", std::nullopt},
        {"$GPXGSV,", SentenceType::GSV},      {"$HEHDT,", SentenceType::HDT},
        {"$PFEC,GPatt,1,2,3", SentenceType::ATT}, {"$PFEC,GPATT,1,2,3", std::nullopt},
        {"$TIROT,", SentenceType::ROT},       {"$VWVHW,", SentenceType::VHW},
        {"$SDDBT,", SentenceType::DBT},       {"$RATTM,", SentenceType::TTM},
        {"!AIVDM,", SentenceType::VDM},       {"!AIVDO,", SentenceType::VDM},
        {"$GPXTE,", std::nullopt},            {"$gpgga,", std::nullopt},
        {"$GPGG", std::nullopt},              {"", std::nullopt},
        {"$GPGGA,Patt", SentenceType::GGA},  // the first row wins
        {"$GPROT,Patt", SentenceType::ATT},  // att comes before ROT
        {"$GPGSA,GSV", SentenceType::GSA},    {"$GPRMCGSV", SentenceType::RMC},
        {"GGA", std::nullopt},                {"$GPHDTatt", SentenceType::HDT},
    };
    for (const Case& c : cases) EXPECT_EQ(recogniseSentence(c.text), c.type) << c.text;
}

// The VDO line lands in the VDM slot for system 4. processVDM is called first, then
// storeAISTarget.
TEST_F(Intake, VDOGoesToTheVDMSlotAndTheAISServices) {
    const std::string vdo = "!AIVDO,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0*5C\r\n";
    feed(4, vdo);
    EXPECT_EQ(state->NMEAMessages[4].VDMText, vdo);
    EXPECT_EQ(state->NMEAMessages[4].VDM.Payload, "seen");
    ASSERT_EQ(ais.calls.size(), 2u);
    EXPECT_EQ(ais.calls[0], "vdm 4 " + vdo);
    EXPECT_EQ(ais.calls[1], "store 4");
}

// An unknown type still reaches the monitor and the log, but raises no notice and makes no AIS
// call.
TEST_F(Intake, UnknownTypeReachesOnlyMonitorAndLog) {
    state->config.WindowVisible[1][VisibleForms::NMEAMonitor] = true;
    state->run.LoggingOn = true;
    feed(1, withChecksum("$GPXTE,A,A,0.67,L,N"));
    EXPECT_EQ(sink.calls.size(), 2u);
    EXPECT_TRUE(ais.calls.empty());
}

// The 1e39 field overflows, yet the raw text is stored and the later Date field is still read.
// Exactly one notice carries error 6 and the whole line.
TEST_F(Intake, RawTextIsStoredEvenWhenTheParserFails) {
    const std::string rmc = "$GPRMC,081836,A,3751.65,S,14507.36,E,000.0,1e39,130998,011.3,E,A*3C";
    feed(1, rmc);
    EXPECT_EQ(state->NMEAMessages[1].RMCText, rmc);
    EXPECT_EQ(state->NMEAMessages[1].RMC.Date, "130998");
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0], "notice Error ExtractRMC | Error  6 : Overflow  RMC-message : " + rmc);
}

// A thousand identical RMC failures produce one notice; the rest are counted under the key (title,
// error number). The first GGA failure is a different kind and gets its own notice, while its
// repeat is counted, giving 999 + 1 suppressed. After reset, the RMC failure shows a notice again.
TEST_F(Intake, AFloodOfOneFailureShowsOneNoticeAndCountsTheRest) {
    const std::string rmc = "$GPRMC,081836,A,3751.65,S,14507.36,E,000.0,1e39,130998,011.3,E,A*3C";
    for (int i = 0; i < 1000; ++i) feed(1, rmc);
    feed(2, "$GPGGA,1,,,,,1,99999,,,,,,,");  // another kind is still shown
    feed(2, "$GPGGA,1,,,,,1,99999,,,,,,,");
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_NE(sink.calls[1].find("Error ExtractGGA"), std::string::npos);
    EXPECT_EQ(state->parserNotices.suppressedTotal(), 999 + 1);
    const auto& entries = state->parserNotices.entries();
    EXPECT_EQ(entries.at({"Error ExtractRMC", 6}).count, 1000);
    state->parserNotices.reset();
    feed(1, rmc);
    EXPECT_EQ(sink.calls.size(), 3u);
}

// Every call counts one sentence. A leading "$" counts as NMEA and "!" as AIS, and only those
// lines get an OK or error mark. A pair of identical inserted bytes leaves the XOR checksum
// unchanged, so ESC ESC fails only because it is a control character, while 0xB0 0xB0 passes. The
// empty line counts as a sentence and nothing else.
TEST(MonitorCounters, FormatCountersPerLine) {
    struct Case { std::string line; int nmea, ais, ok, bad; };
    const std::string good = withChecksum("$GPHDT,1,T");
    const Case cases[] = {
        {good, 1, 0, 1, 0},
        {good + "\r\n", 1, 0, 1, 0},
        {good + "\r", 1, 0, 0, 1},                 // CR without LF stays with the checksum
        {withChecksum("!AIVDM,1"), 0, 1, 1, 0},
        {"$GPHDT,1,T*", 1, 0, 0, 1},                // "*" as last character
        {"$GPHDT,1,T", 1, 0, 0, 1},                 // no "*"
        {"$ABCDEFGHIJ*0b", 1, 0, 0, 1},             // lower-case checksum
        {"$*XX", 1, 0, 0, 1},                       // nothing to check
        {"\\tag\\" + good, 0, 0, 0, 0},             // a tag-block line counts only as a line
        {std::string("$GPHDT,\0", 8) + good.substr(7), 1, 0, 0, 1},  // a NUL leaves the checksum as it was
        {"$GPHDT,1\x1B\x1B" + good.substr(8) + "\r\n", 1, 0, 0, 1},
        {"$GPHDT,1\xB0\xB0" + good.substr(8) + "\r\n", 1, 0, 1, 0},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CoreState state;
        CoreSink sink;
        ShowRawMessage(state, sink, 1, c.line);
        const MonitorCounters& m = state.Monitor[1];
        EXPECT_EQ(m.MonitorSentenceCount, 1) << c.line;
        EXPECT_EQ(m.MonitorNMEACount, c.nmea) << c.line;
        EXPECT_EQ(m.MonitorAISCount, c.ais) << c.line;
        EXPECT_EQ(m.MonitorChecksumOK, c.ok) << c.line;
        EXPECT_EQ(m.MonitorChecksumError, c.bad) << c.line;
    }
}

// Each hostile line may throw RuntimeError, which is swallowed. Afterwards the stored GGA and ATT
// numbers must still be finite.
TEST_F(Intake, HostileBytesLeaveRecordsConsistent) {
    state->config.WindowVisible[1][VisibleForms::NMEAMonitor] = true;
    std::string binary;
    // Because 131 is odd, i × 131 mod 256 runs through all 256 byte values in each block of 256.
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131) & 0xFF));
    const std::string hostile[] = {
        binary,
        "$GPGGA," + std::string(1 << 20, '9'),
        "$GPGSV," + std::string(100000, ','),
        std::string("$GPGGA,\0\0\0,", 11),
        "$GPGGA,1,&HFFFFFFFFF,N,1e308,E,1e400,-1e400,NaN,inf,,,,,,,,,",
        "$PFEC,GPatt,1e39,-1e39,1e-400*00",
    };
    for (const std::string& line : hostile) {
        try {
            feed(1, line);
        } catch (const RuntimeError&) {
        }
    }
    const GGARecord& g = state->NMEAMessages[1].GGA;
    EXPECT_TRUE(std::isfinite(g.Latitude));
    EXPECT_TRUE(std::isfinite(g.Longitude));
    EXPECT_TRUE(std::isfinite(g.HDOP));
    EXPECT_TRUE(std::isfinite(state->NMEAMessages[1].ATT.Heading));
    // All six lines are counted, even those that threw, so the monitor counts each line before
    // parsing can fail.
    EXPECT_EQ(state->Monitor[1].MonitorSentenceCount, 6);
}
