/*
 * Tests applySetup, which first asks for confirmation, then writes the dialog's SetupValues into
 * Config and drives the session's serial, TCP, UDP, window and panel calls. Also tests
 * checkSetupValues, which reports the first refused field before anything is changed.
 * RecordingSession logs every call as text in order and plays the devices through the sets open,
 * failing, tcp and udp and the flags confirm and bindFails. Tests either compare the whole call
 * sequence or look up single calls with has. The fixture sets system 1 up as an enabled serial
 * system on COM 3 in ONLINE mode, with a reference position, height, heading, pitch and roll.
 */
#include "setup/logic/setup_apply.h"

#include <gtest/gtest.h>

#include <limits>

#include <set>

#include "core/errors.h"
#include "setup/logic/reference_file.h"
#include "temp_folder.h"

namespace tiderune {
namespace {

using B = SentenceBox;

// Keeps what OK did to the session, in order, and plays the devices.
class RecordingSession final : public SetupSession {
public:
    // Every dialog is logged with its text. Yes/No questions get the confirm answer, and every
    // other dialog gets Ok, so warnings and errors never stop the run.
    MessageAnswer ask(const MessageRequest& r) override {
        calls.push_back("ask " + r.text);
        if (r.buttons == MessageButtons::YesNo) return confirm ? MessageAnswer::Yes : MessageAnswer::No;
        return MessageAnswer::Ok;
    }
    NoticeSink& notices() override { return nullNotices; }
    std::string appFolder() override { return folder; }
    // A port counts as open only while it is in the open set; closeSerial removes it.
    bool isSerialOpen(int p) override { return open.count(p) > 0; }
    void closeSerial(int p) override { open.erase(p); calls.push_back("close COM" + std::to_string(p)); }
    void setSerialSettings(int p, const std::string& s) override { calls.push_back("settings COM" + std::to_string(p) + " " + s); }
    void openSerial(int p) override {
        // Ports in failing throw code 8002 before being marked open. The exception text appears
        // later in the reported message.
        if (failing.count(p)) throw RuntimeError(8002, "No such device");
        open.insert(p);
        calls.push_back("open COM" + std::to_string(p));
    }
    // Any socket in the tcp set reports Connecting, and every other socket reports Closed.
    SocketState tcpState(int s) override { return tcp.count(s) ? SocketState::Connecting : SocketState::Closed; }
    void closeTcp(int s) override { tcp.erase(s); calls.push_back("close TCP " + std::to_string(s)); }
    void connectTcp(int s, const std::string& h, int p) override {
        tcp.insert(s);
        calls.push_back("connect " + std::to_string(s) + " " + h + ":" + std::to_string(p));
    }
    // Any socket in the udp set reports Open.
    SocketState udpState(int s) override { return udp.count(s) ? SocketState::Open : SocketState::Closed; }
    void closeUdp(int s) override { udp.erase(s); calls.push_back("close UDP " + std::to_string(s)); }
    void bindUdp(int s, int p) override {
        // bindFails throws code 10048 and leaves the socket unbound.
        if (bindFails) throw RuntimeError(10048, "Address in use");
        udp.insert(s);
        calls.push_back("bind " + std::to_string(s) + " " + std::to_string(p));
    }
    void setAnalysedMessageTypes(int s) override { calls.push_back("analysed " + std::to_string(s)); }
    void unloadWindow(int w, int s) override { calls.push_back("unload " + std::to_string(w) + " " + std::to_string(s)); }
    void setPanel(int p, bool shown, const std::string& t) override {
        calls.push_back("panel " + std::to_string(p) + (shown ? " " + t : " hidden"));
    }
    // The fixed counts 7 and 3 show up in the expected panel texts "panel 4  7" and "panel 9  3".
    long checksumRejected(int) override { return 7; }
    long ignoredCount(int) override { return 3; }
    void reshowOfflineStatus() override { calls.push_back("offline status"); }
    void resetAfterSetup() override { calls.push_back("reset"); }
    void reloadWindow(int w, int s) override { calls.push_back("reload " + std::to_string(w) + " " + std::to_string(s)); }
    void refreshMonitorSource(int s) override { calls.push_back("monitor " + std::to_string(s)); }
    void updateSetupMenu(int s) override { calls.push_back("menu " + std::to_string(s)); }

    // Looks for an exact call anywhere in the log, ignoring order.
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    std::vector<std::string> calls;
    // true means every Yes/No question is answered Yes.
    bool confirm = true;
    std::set<int> open, failing, tcp, udp;
    bool bindFails = false;
    std::string folder;
    NullNoticeSink nullNotices;
};

class ApplySetup : public ::testing::Test {
protected:
    ApplySetup() {
        // applySetup writes the reference file into this folder, so each test has its own.
        session.folder = dir.path().string() + "/";
        c.Mode = "ONLINE";
        v.system = 1;
        v.enabled = true;
        v.name = "GPS";
        v.kind = 0;
        v.comPort = 3;
        // A port item ending in "free" passes. The busy-port test swaps in "busy".
        v.comPortItem = "COM 3 - free";
        v.ip = "127.0.0.1";
        // The leading spaces are accepted. They appear as "8040" in the connect call, and " 1000"
        // gives the double space in "UDP Port  1000".
        v.tcpPort = " 8040";
        v.udpPort = " 1000";
        v.referenceMode = 2;
        v.refName = "Quay";
        v.lat = "59\xB0 25.0000' N";
        v.lon = "010\xB0 30.0000' E";
        v.height = "6.300";
        v.heading = "183.70";
        v.pitch = v.roll = "0.00";
        // Four decimals match the four minute decimals in the lat and lon texts above.
        c.LatLonDecimals = 4;
    }
    bool ok() { return applySetup(v, c, session); }

    test::TempFolder dir;
    Config c;
    SetupValues v;
    RecordingSession session;
};

TEST_F(ApplySetup, NoAtTheQuestionChangesNothing) {
    session.confirm = false;
    c.Systems[1].Name = "old";
    // Answering No returns false before anything is written.
    EXPECT_FALSE(ok());
    EXPECT_EQ(c.Systems[1].Name, "old");
    // The confirmation question is the only call.
    EXPECT_EQ(session.calls.size(), 1u);
}

TEST_F(ApplySetup, SerialSystemInTheProgramsOrder) {
    v.sentences = TickedBoxes().set(static_cast<int>(B::GSV)).set(static_cast<int>(B::VTG)).set(static_cast<int>(B::GGA));
    v.checksumTest = v.emptyBuffer = true;
    c.WindowVisible[1][VisibleForms::Statistics] = true;
    c.WindowVisible[2][VisibleForms::NMEAMonitor] = true;
    // The session's setAnalysedMessageTypes only logs, so the flag it would set is set here.
    c.Systems[1].GSVAnalysed = true;  // as SetAnalysedMessageTypes leaves it
    v.refChanged = true;
    // The system moves from COM 5, which it leaves closed and free.
    c.Systems[1].ComPort = 5;
    // Port 5 is assigned to system 1 and is open, so applySetup must close it and clear the
    // assignment.
    c.Comports[5].AssignedSystem = 1;
    session.open = {5};
    ASSERT_TRUE(ok());
    // The old port closes before the new one gets its settings and opens. Panels follow, then
    // reset, then the window reloads and monitor refresh, with the setup menu last.
    const std::vector<std::string> expected = {
        "ask " + std::string(ConfirmSetupQuestion), "close COM5",
        "settings COM3 4800,n,8,1", "open COM3", "analysed 1", "panel 4  7", "panel 9  3",
        "reset", "reload 2 1", "reload 3 1", "monitor 2", "menu 1"};
    EXPECT_EQ(session.calls, expected);
    EXPECT_TRUE(c.Systems[1].InUse);
    // Kind 0 is stored as "GPS/GLONASS".
    EXPECT_EQ(c.Systems[1].Kind, "GPS/GLONASS");
    EXPECT_EQ(c.Comports[3].AssignedSystem, 1);
    EXPECT_EQ(c.Comports[5].AssignedSystem, 0);
    EXPECT_EQ(c.MessagesToAnalyse[1][1], "GGA");
    EXPECT_EQ(c.MessagesToAnalyse[1][2], "VTG");
    EXPECT_EQ(c.MessagesToAnalyse[1][3], "GSV");
    EXPECT_EQ(c.MessagesToAnalyse[1][4], "");
    EXPECT_FALSE(c.SetTimeFromPC[1]);
    // 57.29577951307855 is degrees per radian; ReferenceLat is held in radians.
    EXPECT_NEAR(c.ReferenceLat[1] * 57.29577951307855, 59 + 25.0 / 60, 1e-9);
    EXPECT_FLOAT_EQ(c.ReferenceHeading[1], 183.7f);
    // With refChanged set, the reference is stored as one record in the file.
    EXPECT_EQ(readReferenceRecords(session.folder + ReferenceFileName).size(), 1u);
}

TEST_F(ApplySetup, MovingToTcpFreesTheOldPortAndConnects) {
    c.Systems[1].ComPort = 3;
    c.Comports[3].AssignedSystem = 1;
    session.open = {3};
    // Only system 2 shares both host and port.
    const std::pair<const char*, int> others[] = {{"127.0.0.1", 8040}, {"127.0.0.1", 8041}, {"127.0.0.2", 8040}};
    for (int k = 2; k <= 4; ++k) {
        SystemSetup& o = c.Systems[k];
        o.InUse = o.UseTCP = true;
        o.TCPHost = others[k - 2].first;
        o.TCPPort = others[k - 2].second;
    }
    // Source 1 is TCP: the system leaves its serial port and connects.
    v.source = 1;
    ASSERT_TRUE(ok());
    EXPECT_TRUE(session.has("close COM3"));
    EXPECT_EQ(c.Comports[3].AssignedSystem, 0);
    std::vector<std::string> warnings;
    for (const std::string& call : session.calls)
        if (call.starts_with("ask Warning")) warnings.push_back(call);
    // Only the full host-and-port match warns. The text is compared exactly as applySetup writes
    // it.
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "ask Warning! System 2 has the same IP address and portno. A conflict will occure."});
    EXPECT_TRUE(session.has("connect 1 127.0.0.1:8040"));
    EXPECT_TRUE(c.Systems[1].UseTCP);
}

TEST_F(ApplySetup, ABusyPortTakesTheSystemOutOfUseAndClosesItsSources) {
    c.Systems[1].InUse = true; c.Systems[1].ComPort = 5;
    c.Comports[5].AssignedSystem = 1;
    session.open = {5};
    session.tcp = {1};
    // A port item marked busy makes applySetup refuse the change.
    v.comPortItem = "COM 3 - busy";
    EXPECT_FALSE(ok());
    EXPECT_TRUE(session.has("ask " + std::string(BusyPortMessage)));
    // The refusal takes the system out of use, clears its port, and closes its open serial and TCP
    // sources.
    EXPECT_FALSE(c.Systems[1].InUse);
    EXPECT_EQ(c.Systems[1].ComPort, 0);
    EXPECT_TRUE(session.open.empty());
    EXPECT_TRUE(session.tcp.empty());
    // A refused setup never reaches reset.
    EXPECT_FALSE(session.has("reset"));
}

TEST_F(ApplySetup, AFailedSerialOpenIsReportedAndTakesTheSystemOutOfUse) {
    session.failing = {3};
    ASSERT_TRUE(ok());
    // The device's own error text leads the message, followed by the port and the system number
    // and name.
    EXPECT_TRUE(session.has("ask No such device. Comport  3 not available! System  1 -GPS disabled"));
    EXPECT_FALSE(c.Systems[1].InUse);
    EXPECT_EQ(c.Systems[1].ComPort, 0);
    // A failed open frees the assignment of COM 3 but still returns true and goes on to the menu
    // update.
    EXPECT_EQ(c.Comports[3].AssignedSystem, 0);
    EXPECT_TRUE(session.has("menu 1"));
}

TEST_F(ApplySetup, AFailedUdpBindIsReportedAndTakesTheSystemOutOfUse) {
    c.Systems[1].InUse = true;
    v.source = 2;
    session.bindFails = true;
    ASSERT_TRUE(ok());
    // A failed bind is reported the same way as a failed serial open.
    EXPECT_TRUE(session.has("ask Address in use. UDP Port  1000 not available! System  1 -GPS disabled"));
    EXPECT_FALSE(c.Systems[1].InUse);
}

TEST_F(ApplySetup, ASecondUdpSystemOnTheSamePortIsNotBound) {
    // System 3 already uses UDP port 1000 and is in use.
    c.Systems[3].InUse = true; c.Systems[3].UseUDP = true; c.Systems[3].UDPPort = 1000;
    v.source = 2;
    ASSERT_TRUE(ok());
    // The same-port warning is followed by a refusal to bind, so the udp set stays empty while
    // system 1 stays in use.
    EXPECT_TRUE(session.has("ask Warning! System 3 has the same UDP portno. A conflict will occure."));
    EXPECT_TRUE(session.has("ask UDP port 1000 not opened. Select another port number!"));
    EXPECT_TRUE(session.udp.empty());
    EXPECT_TRUE(c.Systems[1].InUse);
}

TEST_F(ApplySetup, SwitchingOffClosesThePortAndTheWindows) {
    c.Systems[1].InUse = true; c.Systems[1].ComPort = 3;
    c.Comports[3].AssignedSystem = 1;
    session.open = {3};
    c.ChecksumTest[1] = true;
    for (int w : {0, 2, 3, 4}) c.WindowVisible[1][w] = true;
    v.enabled = false;
    v.checksumTest = false;
    ASSERT_TRUE(ok());
    // The five calls right after the question: the port closes first, then every visible window of
    // system 1 unloads in index order.
    const std::vector<std::string> head(session.calls.begin() + 1, session.calls.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::string>{"close COM3", "unload 0 1", "unload 2 1", "unload 3 1", "unload 4 1"}));
    EXPECT_TRUE(session.has("panel 4 hidden"));
    // Unticking checksumTest is not taken while the system is switched off.
    EXPECT_TRUE(c.ChecksumTest[1]);  // kept while the system is off
    EXPECT_EQ(c.Systems[1].ComPort, 0);
}

TEST_F(ApplySetup, UneditedLatLonKeepsTheirFullPrecision) {
    const double lat = 1.0370524758536123, lon = 0.183122563113135;
    // Exact values stand behind the four-decimal text, and applySetup stores them unchanged.
    v.latExact = lat;
    v.lonExact = lon;
    ASSERT_TRUE(ok());
    EXPECT_EQ(c.ReferenceLat[1], lat);
    EXPECT_EQ(c.ReferenceLon[1], lon);
    // With refChanged false, no reference file is written.
    EXPECT_FALSE(std::filesystem::exists(session.folder + ReferenceFileName));  // RefChanged not set
}

// What the boxes hold beyond the reference limits is never taken: an exact value behind the
// text (an average of bad data) gives way to the text, read and corrected by its parser; a
// height, heading, pitch or roll beyond them counts as no number.
TEST_F(ApplySetup, AReferenceOutOfRangeIsNeverTaken) {
    // Latitude 100 radians and longitude -1e308 are out of range, so the lat and lon texts are
    // used instead.
    v.latExact = 100.0;
    v.lonExact = -1e308;
    // An infinite exact height gives way to the text "6.300".
    v.heightExact = std::numeric_limits<float>::infinity();
    v.heading = "3.4e38";
    v.pitch = "361";
    v.roll = "-360";
    ASSERT_TRUE(ok());
    EXPECT_NEAR(c.ReferenceLat[1], (59 + 25.0 / 60) * 0.017453292519944444, 1e-12);
    EXPECT_NEAR(c.ReferenceLon[1], (10 + 30.0 / 60) * 0.017453292519944444, 1e-12);
    EXPECT_EQ(c.ReferenceHeight[1], 6.3f);
    EXPECT_EQ(c.ReferenceHeading[1], 0.0f);
    EXPECT_EQ(c.ReferencePitch[1], 0.0f);
    // Pitch 361 and heading 3.4e38 become 0, but roll -360 is kept, so 360 in size is still taken.
    EXPECT_EQ(c.ReferenceRoll[1], -360.0f);
}

TEST_F(ApplySetup, LimitsAndOfflineFile) {
    c.Mode = "OFFLINE";
    v.outliersTicked = true;
    // The sign is dropped: "-20" is stored as an outlier limit of 20.
    v.outliers = "-20";
    v.svsTicked = true;
    v.svs = "5";
    // An unticked box is stored as 0 whatever its text says.
    v.hdop = "2,5";  // not ticked
    v.emptyBuffer = true;
    v.offlineFile = "/data/run1.nmea";
    ASSERT_TRUE(ok());
    EXPECT_EQ(c.OutlierLimit, 20.0f);
    EXPECT_EQ(c.HdopLimit, 0.0f);
    EXPECT_EQ(c.MinSatellites, 5);
    // In OFFLINE mode the empty-buffer tick is not stored, panel 9 shows "n/a", and no serial port
    // is opened.
    EXPECT_FALSE(c.EmptyBuffer[1]);
    EXPECT_TRUE(session.has("panel 9 n/a"));
    EXPECT_TRUE(session.has("offline status"));
    EXPECT_EQ(c.Systems[1].OfflineFile, "/data/run1.nmea");
    EXPECT_FALSE(session.has("open COM3"));
}

TEST(CheckSetupValues, RefusesBeforeAnythingChanges) {
    SetupValues ok;
    ok.enabled = true;
    ok.comPort = 1;
    ok.ip = "10.0.0.1";
    ok.tcpPort = "8040";
    ok.udpPort = "1000";
    // The base values pass in ONLINE mode, so each case below fails only through its own change.
    EXPECT_EQ(checkSetupValues(ok, "ONLINE"), std::nullopt);
    struct Case {
        void (*change)(SetupValues&);
        SetupField field;
        const char* mode;
    };
    // Each case changes one thing: an IP with three parts, TCP port 0, UDP port 70000, zero
    // satellites, HDOP 0.0, outliers ticked with no text, a quote inside the reference name, no
    // COM port, and eleven sentences ticked in OFFLINE mode.
    const Case cases[] = {
        {[](SetupValues& v) { v.source = 1, v.ip = "1.2.3"; }, SetupField::IP, "ONLINE"},
        {[](SetupValues& v) { v.source = 1, v.tcpPort = "0"; }, SetupField::TcpPort, "ONLINE"},
        {[](SetupValues& v) { v.source = 2, v.udpPort = "70000"; }, SetupField::UdpPort, "ONLINE"},
        {[](SetupValues& v) { v.svsTicked = true, v.svs = " 0"; }, SetupField::Svs, "ONLINE"},
        {[](SetupValues& v) { v.hdopTicked = true, v.hdop = "0.0"; }, SetupField::Hdop, "ONLINE"},
        {[](SetupValues& v) { v.outliersTicked = true; }, SetupField::Outliers, "ONLINE"},
        {[](SetupValues& v) { v.refName = "a\"b"; }, SetupField::RefName, "ONLINE"},
        {[](SetupValues& v) { v.comPort.reset(); }, SetupField::ComPort, "ONLINE"},
        {[](SetupValues& v) {
             for (B b : {B::GGA, B::VTG, B::ZDA, B::HDT, B::GSA, B::GST, B::GSV, B::ROT, B::VHW, B::DBT, B::TTM})
                 setTicked(v.sentences, b, true);
         },
         SetupField::Sentences, "OFFLINE"},
    };
    for (const Case& c : cases) {
        SetupValues v = ok;
        c.change(v);
        auto r = checkSetupValues(v, c.mode);
        // On failure the expected field is printed as a number, to name the case.
        ASSERT_TRUE(r) << static_cast<int>(c.field);
        EXPECT_EQ(r->field, c.field);
    }
    // The hidden source's boxes and a missing port in OFFLINE mode are not looked at.
    SetupValues v = ok;
    v.ip = "bad";
    v.comPort.reset();
    setTicked(v.sentences, B::LCD, true);
    EXPECT_EQ(checkSetupValues(v, "OFFLINE"), std::nullopt);
    // A system switched off needs no port.
    v = ok;
    v.enabled = false;
    v.comPort.reset();
    EXPECT_EQ(checkSetupValues(v, "ONLINE"), std::nullopt);
}

}  // namespace
}  // namespace tiderune
