/*
 * Checks the setup dialog's values and writes them into one system's configuration, opening or
 * closing its serial port and sockets to match. checkSetupValues returns the first refusal in a
 * fixed order, naming the field to focus. applySetup runs Apply once. Apply asks for confirmation,
 * then sets the source, serial port, enabled flag, sentences, panels, reference, sockets and
 * limits in that order, because the socket steps read the InUse and TCP/UDP flags that earlier
 * steps set. A failed serial open sets failed_, which keeps the system out of use in the enabled
 * step; the last steps reload visible windows and store a changed reference.
 */
#include "setup/logic/setup_apply.h"

#include <cmath>
#include <cstdlib>

#include "frame/logic/source_texts.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "platform/serial_port.h"
#include "setup/logic/input_checks.h"
#include "setup/logic/reference_file.h"
#include "setup/logic/setup_form.h"

namespace tiderune {

std::optional<SetupRefusal> checkSetupValues(const SetupValues& v, const std::string& mode) {
    // Source 1 (TCP) checks its address before its port, and source 2 (UDP) checks its port; a
    // serial source (0) has no text to check here.
    if (v.source == 1) {
        if (!isValidIPv4(v.ip)) return SetupRefusal{SetupField::IP, invalidIPMessage(v.ip)};
        if (!checkedPortText(v.tcpPort)) return SetupRefusal{SetupField::TcpPort, invalidPortMessage(v.tcpPort)};
    } else if (v.source == 2) {
        if (!checkedPortText(v.udpPort)) return SetupRefusal{SetupField::UdpPort, invalidPortMessage(v.udpPort)};
    }
    // Limits are checked only when ticked, so an unticked list may hold any text.
    if (v.svsTicked && isRefusedLimit(v.svs)) return SetupRefusal{SetupField::Svs, zeroLimitMessage(LimitList::Svs)};
    if (v.hdopTicked && isRefusedLimit(v.hdop)) return SetupRefusal{SetupField::Hdop, zeroLimitMessage(LimitList::Hdop)};
    if (v.outliersTicked && isRefusedLimit(v.outliers))
        return SetupRefusal{SetupField::Outliers, zeroLimitMessage(LimitList::Outliers)};
    if (!isStorableReferenceName(v.refName)) return SetupRefusal{SetupField::RefName, UnstorableReferenceNameMessage};
    if (storedSentenceNames(v.sentences).size() > static_cast<std::size_t>(SavedMessageSlots))
        return SetupRefusal{SetupField::Sentences, TooManySentencesMessage};
    // A missing com port refuses only an enabled ONLINE system that reads a serial port; OFFLINE
    // mode and socket sources pass without one.
    if (v.enabled && mode == "ONLINE" && v.source == 0 && !v.comPort)
        return SetupRefusal{SetupField::ComPort, NoComPortMessage};
    return std::nullopt;
}

namespace {

// Turns text into a 32-bit whole number, rounding halves to even: "8040.5" gives 8040 and "8041.5"
// gives 8042. A value beyond int32 gives 0.
std::int32_t wholeNumber(const std::string& text) {
    std::int32_t n = 0;
    if (!toLong(roundHalfEven(ValDecimal(text)), n)) n = 0;
    return n;
}

// Holds references to the values, the configuration and the session for one run. sys_ is system
// s_'s own configuration entry, so each step writes the stored setup directly.
class Apply {
public:
    Apply(const SetupValues& v, Config& c, SetupSession& session)
        : v_(v), c_(c), session_(session), s_(v.system), sys_(c.Systems[v.system]) {}

    bool run() {
        // Declining the question returns before anything is written.
        if (session_.ask({ConfirmSetupQuestion, {}, MessageButtons::YesNo, MessageIcon::Question,
                          MessageAnswer::Yes}) != MessageAnswer::Yes)
            return false;
        sourceChoice();
        // A busy port stops the run here, after sourceChoice has already stored the source.
        if (!serialPort()) return false;
        enabledFlag();
        sys_.Name = v_.name;
        // A kind outside 0..7, as when no option was ticked, leaves the stored kind.
        if (v_.kind >= 0 && v_.kind < 8) sys_.Kind = sourceKinds()[v_.kind].kind;
        sentenceList();
        statusPanels();
        reference();
        tcpSocket();
        udpSocket();
        limits();
        if (c_.Mode == "OFFLINE" && v_.enabled) sys_.OfflineFile = v_.offlineFile;
        if (c_.Mode == "OFFLINE") session_.reshowOfflineStatus();
        session_.resetAfterSetup();
        reopenWindows();
        session_.updateSetupMenu(s_);
        // This runs last, so it stores the reference values as reference() held them to range, not
        // the raw box texts.
        storeReference();
        return true;
    }

private:
    bool online() const { return c_.Mode == "ONLINE"; }

    void tell(const std::string& text, MessageIcon icon = MessageIcon::None) {
        session_.ask({text, {}, MessageButtons::Ok, icon, MessageAnswer::Ok});
    }

    void sourceChoice() {
        // Without a source option (OFFLINE mode hides them) the stored source stays as it is.
        if (v_.source < 0) return;
        if (v_.source == 0) {
            sys_.UseTCP = false;
            sys_.UseUDP = false;
        } else if (v_.source == 1) {
            sys_.UseTCP = true;
            sys_.TCPHost = v_.ip;
            sys_.TCPPort = wholeNumber(v_.tcpPort);
            sys_.UseUDP = false;
        } else {
            sys_.UseUDP = true;
            sys_.UDPPort = wholeNumber(v_.udpPort);
            sys_.UseTCP = false;
        }
    }

    // The serial port that feeds this system and no other: open for it, and not handed to
    // another system.
    bool ownsPort(int p) const {
        // Port numbers outside the range, such as the 0 kept when a system has no port, are never
        // owned, so releasing them does nothing.
        if (!PerComPort<int>::inRange(p)) return false;
        const int owner = c_.Comports[p].AssignedSystem;
        return owner == s_ || owner == 0;
    }

    // Two sources never feed one system: the port the system used before is closed and
    // freed when it takes another port or another kind of source.
    void releasePort(int p) {
        if (!ownsPort(p)) return;
        if (session_.isSerialOpen(p)) session_.closeSerial(p);
        c_.Comports[p].AssignedSystem = 0;
    }

    void takeOutOfUse() {
        sys_.InUse = false;
        failed_ = true;
    }

    bool serialPort() {
        // before is read first, so a port changed below can still be released.
        const int before = sys_.ComPort;
        if (!online()) return true;
        if (!(v_.enabled && v_.source == 0)) {
            // A system that now reads a socket lets its serial port go.
            if (v_.source > 0) releasePort(before);
            return true;
        }
        // The list item's text is what marks a busy port. The system is then left with no source
        // at all, and the run stops with false.
        if (v_.comPortItem.find("busy") != std::string::npos) {
            tell(BusyPortMessage, MessageIcon::Critical);
            sys_.InUse = false;
            releasePort(before);
            sys_.ComPort = 0;
            // Out of use means no source at all.
            if (session_.tcpState(s_) != SocketState::Closed) session_.closeTcp(s_);
            if (session_.udpState(s_) != SocketState::Closed) session_.closeUdp(s_);
            return false;
        }
        const int p = *v_.comPort;
        // An out-of-range port number assigns nothing and lets the run go on.
        if (!PerComPort<int>::inRange(p)) return true;
        if (before != p) releasePort(before);
        sys_.ComPort = static_cast<std::int16_t>(p);
        // The port is closed first, so the new settings are set before it opens again.
        if (session_.isSerialOpen(p)) session_.closeSerial(p);
        ComportSetting& port = c_.Comports[p];
        port.AssignedSystem = static_cast<std::int16_t>(s_);
        port.Baud = wholeNumber(v_.baud);
        port.DataBits = static_cast<std::int16_t>(wholeNumber(v_.dataBits));
        port.StopBits = static_cast<std::int16_t>(wholeNumber(v_.stopBits));
        port.Parity = v_.parity;
        try {
            session_.setSerialSettings(p, serialSettingsText(port.Baud, port.Parity, port.DataBits, port.StopBits));
            session_.openSerial(p);
        } catch (const RuntimeError& e) {
            tell(sourceNotAvailableText(e.description(), SourceKind::Serial, p, s_, v_.name));
            if (session_.isSerialOpen(p)) session_.closeSerial(p);
            port.AssignedSystem = 0;
            sys_.ComPort = 0;
            takeOutOfUse();
        }
        return true;
    }

    void enabledFlag() {
        if (v_.enabled) {
            // failed_ wins over the ticked box: a port that failed to open leaves the system out
            // of use.
            sys_.InUse = !failed_;
            return;
        }
        sys_.InUse = false;
        // Disabling releases the serial port and closes whichever of the system's four data
        // windows are visible.
        if (sys_.ComPort != 0) releasePort(sys_.ComPort);
        sys_.ComPort = 0;
        for (int word : {VisibleForms::Numerics, VisibleForms::Statistics, VisibleForms::SNRStatistics,
                         VisibleForms::NMEAMonitor})
            if (c_.WindowVisible[s_][word]) session_.unloadWindow(word, s_);
    }

    void sentenceList() {
        auto& slots = c_.MessagesToAnalyse[s_];
        // All slots are cleared and refilled from slot 1 in the order of the names; names beyond
        // MessageSlots are dropped.
        for (int i = 1; i <= MessageSlots; ++i) slots[i].clear();
        int slot = 1;
        for (const std::string& name : storedSentenceNames(v_.sentences))
            if (slot <= MessageSlots) slots[slot++] = name;
        c_.SetTimeFromPC[s_] = noPositionSentence(v_.sentences);
        session_.setAnalysedMessageTypes(s_);
    }

    void statusPanels() {
        // Panel numbers follow the system: system 1 uses panels 4 and 9, and system 2 uses panels
        // 5 and 10. A disabled system empties both panels and keeps its stored checksum and buffer
        // flags.
        const int checksumPanel = s_ + 3, ignoredPanel = s_ + 8;
        if (!v_.enabled) {
            session_.setPanel(checksumPanel, false, "");
            session_.setPanel(ignoredPanel, false, "");
            return;
        }
        c_.ChecksumTest[s_] = v_.checksumTest;
        session_.setPanel(checksumPanel, true, v_.checksumTest ? StrNumber(static_cast<long long>(session_.checksumRejected(s_))) : "n/a");
        // Emptying the buffer is stored only in ONLINE mode; in OFFLINE mode it is stored as false
        // even when ticked.
        c_.EmptyBuffer[s_] = v_.emptyBuffer && online();
        session_.setPanel(ignoredPanel, true, c_.EmptyBuffer[s_] ? StrNumber(static_cast<long long>(session_.ignoredCount(s_))) : "n/a");
    }

    double angle(LatLonAxis axis, const std::string& text, const std::optional<double>& exact) {
        // An exact value out of range (an average of bad data) is read from its text instead,
        // whose parser corrects it.
        if (exact && referencePositionInRange(axis == LatLonAxis::Lat ? *exact : 0, axis == LatLonAxis::Lon ? *exact : 0, 0))
            return *exact;
        std::string t = text;
        return parseLatLonBox(c_, axis, t, session_.notices());
    }

    void reference() {
        // A mode outside 0..2, as when no option was ticked, keeps the stored mode.
        if (v_.referenceMode >= 0 && v_.referenceMode <= 2) c_.ReferenceMode[s_] = static_cast<std::int16_t>(v_.referenceMode);
        c_.ReferenceName[s_] = v_.refName;
        c_.ReferenceLat[s_] = angle(LatLonAxis::Lat, v_.lat, v_.latExact);
        c_.ReferenceLon[s_] = angle(LatLonAxis::Lon, v_.lon, v_.lonExact);
        // The exact height is used only when it is in range. Otherwise the text is read, and a
        // value beyond the limits gives 0.
        c_.ReferenceHeight[s_] = v_.heightExact && referencePositionInRange(0, 0, *v_.heightExact)
                                     ? *v_.heightExact
                                     : referenceHeightValue(v_.height);
        c_.ReferenceHeading[s_] = referenceAngleValue(v_.heading);
        c_.ReferencePitch[s_] = referenceAngleValue(v_.pitch);
        c_.ReferenceRoll[s_] = referenceAngleValue(v_.roll);
    }

    void tcpSocket() {
        // The socket is always closed first. A changed host or port therefore reconnects, and a
        // system no longer using TCP, or out of use, ends with no connection.
        if (session_.tcpState(s_) != SocketState::Closed) session_.closeTcp(s_);
        if (!(online() && sys_.UseTCP && sys_.InUse)) return;
        for (int k = 1; k <= MaxSystems; ++k) {
            const SystemSetup& o = c_.Systems[k];
            // Each other in-use TCP system with the same host and port gives a warning, but the
            // connection is still made.
            if (k != s_ && o.TCPHost == sys_.TCPHost && o.TCPPort == sys_.TCPPort && o.InUse && o.UseTCP)
                tell("Warning! System" + StrNumber(k) + " has the same IP address and portno. A conflict will occure.",
                     MessageIcon::Information);
        }
        session_.connectTcp(s_, sys_.TCPHost, sys_.TCPPort);
    }

    void udpSocket() {
        if (session_.udpState(s_) != SocketState::Closed) session_.closeUdp(s_);
        if (!(online() && sys_.UseUDP && sys_.InUse)) return;
        bool conflict = false;
        for (int k = 1; k <= MaxSystems; ++k) {
            const SystemSetup& o = c_.Systems[k];
            // Unlike TCP, a shared UDP port blocks the bind: each other system gets one warning,
            // then one further message follows, and the socket stays closed.
            if (k != s_ && o.UDPPort == sys_.UDPPort && o.InUse && o.UseUDP) {
                tell("Warning! System" + StrNumber(k) + " has the same UDP portno. A conflict will occure.",
                     MessageIcon::Information);
                conflict = true;
            }
        }
        if (conflict) {
            tell("UDP port" + StrNumber(static_cast<long long>(sys_.UDPPort)) + " not opened. Select another port number!");
            return;
        }
        try {
            session_.bindUdp(s_, sys_.UDPPort);
        } catch (const RuntimeError& e) {
            tell(sourceNotAvailableText(e.description(), SourceKind::Udp, sys_.UDPPort, s_, sys_.Name));
            sys_.ComPort = 0;
            takeOutOfUse();
        }
    }

    void limits() {
        // These limits are global, not per system. An unticked limit is stored as 0, which the
        // dialog reads back as unticked. A negative text is stored as its absolute value, so
        // "-2.5" gives 2.5.
        c_.OutlierLimit = v_.outliersTicked ? std::fabs(static_cast<float>(ValDecimal(v_.outliers))) : 0.0f;
        c_.HdopLimit = v_.hdopTicked ? std::fabs(static_cast<float>(ValDecimal(v_.hdop))) : 0.0f;
        std::int16_t svs = 0;
        // The satellite count rounds halves to even ("6.5" gives 6) and falls to 0 when it does
        // not fit 16 bits.
        if (v_.svsTicked && !toInteger(roundHalfEven(std::fabs(ValDecimal(v_.svs))), svs)) svs = 0;
        c_.MinSatellites = svs;
        c_.NoDifferentialGPS = v_.noDiff;
    }

    void reopenWindows() {
        // Windows of every system are reloaded, not only this one's. The SNR window reloads only
        // when its Statistics window is visible and GSV is analysed.
        for (int k = 1; k <= MaxSystems; ++k) {
            const VisibleForms& w = c_.WindowVisible[k];
            if (w[VisibleForms::Numerics]) session_.reloadWindow(VisibleForms::Numerics, k);
            if (w[VisibleForms::Statistics]) {
                session_.reloadWindow(VisibleForms::Statistics, k);
                if (c_.Systems[k].GSVAnalysed) session_.reloadWindow(VisibleForms::SNRStatistics, k);
            }
            if (c_.WindowVisible[k][VisibleForms::NMEAMonitor]) session_.refreshMonitorSource(k);
        }
    }

    void storeReference() {
        // The list is rewritten only for a reference edit the dialog recorded. Update messages go
        // through tell, and a failure shows as a critical box.
        if (!v_.refChanged) return;
        const ReferenceRecord r{c_.ReferenceName[s_], c_.ReferenceLat[s_], c_.ReferenceLon[s_], c_.ReferenceHeight[s_]};
        ReferenceUpdate u = UpdateReferenceFile(session_.appFolder(), r, [this](const std::string& m) { tell(m); });
        if (!u.written) tell(u.error, MessageIcon::Critical);
    }

    const SetupValues& v_;
    Config& c_;
    SetupSession& session_;
    const int s_;
    SystemSetup& sys_;
    bool failed_ = false;
};

}  // namespace

bool applySetup(const SetupValues& v, Config& config, SetupSession& session) {
    // An invalid system number returns false without asking anything.
    if (!isValidSystem(v.system)) return false;
    return Apply(v, config, session).run();
}

}  // namespace tiderune
