/*
 * Connects the setup session to the main window: each call is a thin forward to the window's
 * shell, data sources, reset family or menu actions. This lets the setup logic ask questions, open
 * and close serial, TCP and UDP links, unload and reload child windows and read counters without
 * touching widgets. Window words from the setup logic pass through kindOfWord before any window
 * slot is looked up.
 */
#include "app/setup_session.h"

#include <QAction>

#include "app/data_sources.h"
#include "app/main_window.h"
#include "app/reset_family.h"
#include "platform/qt/qt_edge.h"

namespace tiderune {

namespace {
// Any word other than Statistics, SNRStatistics or NMEAMonitor maps to Numerics.
WindowKind kindOfWord(int word) {
    switch (word) {
    case VisibleForms::Statistics: return WindowKind::Statistics;
    case VisibleForms::SNRStatistics: return WindowKind::StatisticsSNR;
    case VisibleForms::NMEAMonitor: return WindowKind::NMEA;
    default: return WindowKind::Numerics;
    }
}
}  // namespace

AppSetupSession::AppSetupSession(MainWindow& window, std::function<long(int)> ignoredCount)
    : window_(window), ignoredCount_(std::move(ignoredCount)) {}

MessageAnswer AppSetupSession::ask(const MessageRequest& r) {
    return window_.shell().ask(r.text, r.buttons, r.defaultAnswer, r.icon);
}
NoticeSink& AppSetupSession::notices() { return window_.shell().gate; }
std::string AppSetupSession::appFolder() { return window_.shell().appFolder(); }

bool AppSetupSession::isSerialOpen(int port) { return window_.sources().serial(port).isOpen(); }
void AppSetupSession::closeSerial(int port) { window_.sources().serial(port).close(); }
void AppSetupSession::setSerialSettings(int port, const std::string& s) { window_.sources().serial(port).setSettings(s); }
void AppSetupSession::openSerial(int port) { window_.sources().openSerial(port); }
SocketState AppSetupSession::tcpState(int s) { return window_.sources().tcp(s).state(); }
void AppSetupSession::closeTcp(int s) { window_.sources().tcp(s).close(); }
void AppSetupSession::connectTcp(int s, const std::string& host, int port) { window_.sources().tcp(s).connectTo(host, port); }
SocketState AppSetupSession::udpState(int s) { return window_.sources().udp(s).state(); }
void AppSetupSession::closeUdp(int s) { window_.sources().udp(s).close(); }
void AppSetupSession::bindUdp(int s, int port) { window_.sources().udp(s).bind(port); }

void AppSetupSession::setAnalysedMessageTypes(int s) { window_.shell().core.SetAnalysedMessageTypes(s); }

void AppSetupSession::unloadWindow(int word, int s) { window_.shell().windows.slot(kindOfWord(word), s).unload(); }

void AppSetupSession::setPanel(int panel, bool shown, const std::string& text) {
    window_.setPanelShown(panel, shown);
    if (shown) window_.setPanelText(panel, toQt(text));
}

long AppSetupSession::checksumRejected(int s) { return window_.shell().coreState.ChecksumRejected[s]; }
// With no counting function given, every source reports zero ignored sentences.
long AppSetupSession::ignoredCount(int s) { return ignoredCount_ ? ignoredCount_(s) : 0; }

void AppSetupSession::reshowOfflineStatus() {
    window_.unloadOfflineStatus();
    window_.showOfflineStatus();
}

// StartupDone is false while ResetAll runs and true again before ResetGraphics, so each reset sees
// a different startup state.
void AppSetupSession::resetAfterSetup() {
    Shell& shell = window_.shell();
    shell.state.StartupDone = false;
    window_.resets().ResetAll();
    shell.state.StartupDone = true;
    window_.resets().ResetGraphics();
}

void AppSetupSession::reloadWindow(int word, int s) {
    Shell& shell = window_.shell();
    shell.windows.slot(kindOfWord(word), s).unload();
    // Statistics and SNRStatistics reopen their own windows; every other word reopens a numerics
    // window.
    if (word == VisibleForms::Statistics)
        ShowStatisticsWindow(shell, s);
    else if (word == VisibleForms::SNRStatistics)
        ShowStatisticsSNRWindow(shell, s);
    else
        ShowNumericsWindow(shell, s);
}

void AppSetupSession::refreshMonitorSource(int s) {
    WindowSlot& slot = window_.shell().windows.slot(WindowKind::NMEA, s);
    // Only a monitor window already open in the slot is told; an empty slot is skipped.
    if (ChildWindow* monitor = slot.window()) monitor->sourceChanged();
}

void AppSetupSession::updateSetupMenu(int s) {
    const SystemSetup& sys = window_.shell().config.Systems[s];
    QAction* item = nullptr;
    // System 1 has its own named item; other systems are matched among mnuSetupSystem actions by
    // their index property, the last match winning.
    if (s == 1) {
        item = window_.action("mnuSetupPrimarySystem");
    } else {
        for (QAction* a : window_.findChildren<QAction*>("mnuSetupSystem"))
            if (a->property("index").toInt() == s) item = a;
    }
    if (!item) return;
    // The first 26 characters (22 for other systems) are kept as the fixed prefix; the system's
    // shown name, or "not defined" when unused, replaces the rest.
    const int keep = s == 1 ? 26 : 22;
    item->setChecked(sys.InUse);
    item->setText(item->text().left(keep) + (sys.InUse ? toQt(shownName(sys.Name)) : QString("not defined")));
}

}  // namespace tiderune
