// The random user: the whole program on the demo setup, driven for a while by steps drawn from
// a seed (random_user_plan.h) during a replay, then File > Exit. Real message boxes and
// dialogs, answered with one of their buttons. A thread of its own watches the event loop:
// every wait of over 2 s is reported with the step before it, and an Exit not served within
// 10 s ends the run. Every step is printed as it is taken, so a failing seed can be rerun
// (--seed) or its steps cut down and rerun (--steps FILE).
//
//   tiderune-random-user [--seed N] [--seconds S] [--steps FILE]
//
// Exit status 0 when the event loop never waited over 2 s and the Exit was served.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "app/program_core.h"
#include "app/session_info_editor.h"
#include "app/session_print.h"
#include "platform/app_folder.h"
#include "platform/file_dialog.h"
#include "platform/qt/qt_devices.h"
#include "platform/qt/qt_edge.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/settings_store.h"
#include "random_user_plan.h"
#include "setup/setup_windows.h"

namespace tiderune::random_user {
namespace {

constexpr long long LongestWaitMs = 2000;
constexpr long long ExitWithinMs = 10000;

QElapsedTimer sinceStart;
std::atomic<long long> lastBeat{0};
std::atomic<long long> exitAskedAt{-1};
std::atomic<int> gaps{0};
long long longestWaitMs = 0;
std::uint64_t seedUsed = 0;

long long nowMs() { return sinceStart.elapsed(); }

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

[[noreturn]] void fail(const std::string& why) {
    say("!! " + why);
    say("!! FAILED: seed " + std::to_string(seedUsed) + " (rerun: --seed " + std::to_string(seedUsed) +
        ", or the steps above with --steps FILE)");
    std::_Exit(1);
}

// The demo setup with the primary system on COM1, whose device is a pseudo-terminal nobody
// writes to: ONLINE mode opens it and waits, so the online keys can be used too. The demo
// recording takes a fraction of a second to replay: it is replayed thirty times over.
bool installSetup(const std::string& folder) {
    const std::string examples = std::string(TIDERUNE_SOURCE_DIR) + "/examples/";
    std::ifstream in(examples + "Tiderune.ini.in", std::ios::binary), demo(examples + "demo.nmea", std::ios::binary);
    if (!in || !demo) return false;
    std::stringstream text, lines;
    text << in.rdbuf();
    lines << demo.rdbuf();
    std::string setup = text.str();
    const std::string recording = "@EXAMPLES@/demo.nmea", noPort = "\",0,#TRUE#,";
    if (auto at = setup.find(recording); at != std::string::npos) setup.replace(at, recording.size(), folder + "/replay.nmea");
    if (auto at = setup.find(noPort); at != std::string::npos) setup.replace(at, noPort.size(), "\",1,#TRUE#,");
    AppFolder(folder).ensureExists();
    std::ofstream(folder + "/Tiderune.ini", std::ios::binary) << setup;
    std::ofstream replay(folder + "/replay.nmea", std::ios::binary);
    for (int i = 0; i < 30; ++i) replay << lines.str();
    return true;
}

std::string openPseudoTerminal() {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) return {};
    const char* name = ptsname(fd);
    return name ? name : "";  // the master stays open for the whole run
}

class RandomUser {
public:
    RandomUser(Program& program, std::uint64_t seed, std::vector<Step> steps, long long endMs)
        : program_(program), window_(program.window()), plan_(seed), steps_(std::move(steps)), endMs_(endMs) {}

    void start() {
        auto* beat = new QTimer(&window_);
        beat->setTimerType(Qt::PreciseTimer);
        QObject::connect(beat, &QTimer::timeout, [] {
            const long long now = nowMs();
            const long long gap = now - lastBeat.exchange(now);
            longestWaitMs = std::max(longestWaitMs, gap);
            if (gap > LongestWaitMs) {
                ++gaps;
                say("!! the event loop did not answer for " + std::to_string(gap) + " ms, until " +
                    std::to_string(now / 1000.0) + " s");
            }
        });
        beat->start(20);
        schedule(500);
    }

private:
    // Every step is given its own timer, set before the step runs: a step that waits in an
    // event loop of its own (PLAY, a box, Print's editor) lets the next ones run meanwhile.
    void schedule(int ms) { QTimer::singleShot(ms, &window_, [this] { tick(); }); }

    void tick() {
        if (exitAskedAt >= 0 || nowMs() >= endMs_ || (fromList() && next_ >= steps_.size())) {
            exitTick();
            return;
        }
        const Step s = fromList() ? steps_[next_++] : plan_.next();
        schedule(fromList() ? 300 : s.pauseMs);
        // The step's line before it runs (steps taken inside it come after), what it did after.
        const std::string n = std::to_string(++count_);
        say(stepText(s) + "   # " + n + " at " + std::to_string(nowMs() / 1000.0).substr(0, 7) + " s");
        say("#   " + n + ": " + run(s));
    }

    bool fromList() const { return !steps_.empty(); }

    void exitTick() {
        QTimer::singleShot(500, &window_, [this] { exitTick(); });
        if (exitAskedAt < 0) {
            exitAskedAt = nowMs();
            say("# " + std::to_string(count_) + " steps done; File > Exit");
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            say("# at exit: " + answer(modal, -1));
        } else if (window_.isVisible()) {
            say("# File > Exit");
            window_.action("mnuFileExit")->trigger();
        }
    }

    std::string run(const Step& s) {
        if (QWidget* modal = QApplication::activeModalWidget()) return answer(modal, s.a);
        switch (s.verb) {
        case Verb::ReplayKey: return press(window_.offlineToolBar(), {}, s.a);
        case Verb::ResetKey: return press(window_.onlineToolBar(), {"RESET ALL", "Reset Statistics", "Reset Graphics"}, s.a);
        case Verb::Mode: return menu(s.a % 2 ? "mnuModeOffline" : "mnuModeOnline");
        case Verb::NewWindow: return newWindow(s.a, s.b);
        case Verb::Tile: return menu(s.a % 2 ? "mnuWindowTileVertical" : "mnuWindowTileHorizontal");
        case Verb::Cascade: return menu("mnuWindowCascade");
        case Verb::ArrangeIcons: return menu("mnuWindowArrangeIcons");
        case Verb::Close:
        case Verb::Maximize:
        case Verb::Minimize:
        case Verb::Restore:
        case Verb::Resize: return child(s);
        case Verb::Choose: return choose(s.a);
        case Verb::Print: return menu("mnuFilePrint");
        case Verb::Save: return menu("mnuFileSave");
        case Verb::Setup: {
            QList<QAction*> entries{window_.action("mnuSetupPrimarySystem")};
            entries += window_.findChildren<QAction*>("mnuSetupSystem");
            return trigger(entries[static_cast<int>(s.a % entries.size())]);
        }
        case Verb::LatLon: return menu("mnuOptionLatLonFormat");
        case Verb::AnswerDialog: return answerDialog(s.a, s.b);
        case Verb::ResizeMain:
            if (s.a % 4 == 0) {
                window_.showMaximized();
                return "main window maximised";
            }
            window_.showNormal();
            window_.resize(400 + static_cast<int>(s.b % 1500), 250 + static_cast<int>(s.b / 1500 % 950));
            return "main window " + size(&window_);
        }
        return {};
    }

    static std::string size(QWidget* w) { return std::to_string(w->width()) + " x " + std::to_string(w->height()); }

    std::string trigger(QAction* a) {
        const std::string name = fromQt(a->text());
        if (!a->isEnabled() || !a->isVisible()) return name + " (off)";
        a->trigger();
        return name;
    }
    std::string menu(const char* name) { return trigger(window_.action(name)); }

    // The nth key of a toolbar, or of the named ones; nothing when the toolbar is not shown.
    std::string press(QToolBar* bar, const QStringList& keys, std::uint32_t n) {
        if (!bar->isVisible()) return bar->objectName().toStdString() + " not shown";
        QList<QAction*> shown;
        for (QAction* a : bar->actions())
            if (keys.isEmpty() ? shown.size() < 4 : keys.contains(MainWindow::buttonKey(a))) shown.append(a);
        // The offline keys: PLAY (or CONT) half of the time, so that a replay runs most of it.
        if (keys.isEmpty()) return trigger(shown[static_cast<int>(std::max(n % 6, 2u) - 2)]);
        return trigger(shown[static_cast<int>(n % shown.size())]);
    }

    std::string newWindow(std::uint32_t kind, std::uint32_t system) {
        std::string what = menu("mnuWindowNewWindow");
        NewWindowDialog* d = window_.newWindowDialog();
        if (!d || !d->isVisible()) return what + ": no dialog";
        auto* type = d->findChild<QComboBox*>("cmbType");
        auto* systems = d->findChild<QComboBox*>("cmbSystem");
        type->setCurrentIndex(static_cast<int>(kind % type->count()));
        systems->setCurrentIndex(static_cast<int>(system % systems->count()));
        what += " > " + fromQt(type->currentText()) + ", " + fromQt(systems->currentText()) + " > OK";
        d->findChild<QPushButton*>("cmdOk")->click();
        return what;
    }

    std::vector<QMdiSubWindow*> children() const {
        std::vector<QMdiSubWindow*> shown;
        for (QMdiSubWindow* sub : window_.mdiArea()->subWindowList())
            if (sub->isVisible()) shown.push_back(sub);
        return shown;
    }

    std::string child(const Step& s) {
        const std::vector<QMdiSubWindow*> shown = children();
        if (shown.empty()) return "no child window";
        QMdiSubWindow* sub = shown[s.a % shown.size()];
        const std::string name = "\"" + fromQt(sub->windowTitle()) + "\" ";
        switch (s.verb) {
        case Verb::Close: sub->close(); return name + "closed";
        case Verb::Maximize: sub->showMaximized(); return name + "maximised";
        case Verb::Minimize: sub->showMinimized(); return name + "minimised";
        case Verb::Restore: sub->showNormal(); return name + "restored";
        default:
            sub->resize(150 + static_cast<int>(s.b % 1200), 100 + static_cast<int>(s.b / 1200 % 900));
            return name + "resized to " + size(sub);
        }
    }

    std::string choose(std::uint32_t n) {
        QMenu* menu = window_.menuBar()->findChild<QMenu*>("mnuWindow");
        emit menu->aboutToShow();
        QList<QAction*> listed;  // the window list: its entries alone are checkable
        for (QAction* a : menu->actions())
            if (a->isCheckable()) listed.append(a);
        emit menu->aboutToHide();
        if (listed.isEmpty()) return "Window menu lists no window";
        return "Window > " + trigger(listed[static_cast<int>(n % listed.size())]);
    }

    // OK or Cancel of one of the open dialogs that are not boxes.
    std::string answerDialog(std::uint32_t n, std::uint32_t button) {
        QList<QWidget*> open;
        const QList<QWidget*> dialogs{window_.newWindowDialog(), program_.setup().dialog(),
                                      program_.setup().geoFormat(), program_.print().editor()};
        for (QWidget* w : dialogs)
            if (w && w->isVisible()) open.append(w);
        if (open.isEmpty()) return "no dialog open";
        QWidget* d = open[static_cast<int>(n % open.size())];
        QPushButton* b = d->findChild<QPushButton*>(button % 2 ? "cmdCancel" : "cmdOk");
        const std::string what = "\"" + fromQt(d->windowTitle()) + "\" > " + fromQt(b->text());
        b->click();
        return what;
    }

    // A modal box or dialog answered with the nth of its buttons; n = -1: Yes or OK, as a
    // user who wants to leave answers.
    static std::string answer(QWidget* modal, std::int64_t n) {
        QList<QAbstractButton*> buttons;
        for (QPushButton* b : modal->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled()) buttons.append(b);
        auto* box = qobject_cast<QMessageBox*>(modal);
        std::string what = "box \"" + fromQt((box ? box->text() : modal->windowTitle()).left(60)) + "\"";
        if (buttons.isEmpty()) {
            modal->close();
            return what + " closed";
        }
        QAbstractButton* b = buttons.front();
        for (QAbstractButton* yes : buttons)
            if (n < 0 && box && (box->buttonRole(yes) == QMessageBox::YesRole || box->buttonRole(yes) == QMessageBox::AcceptRole)) b = yes;
        if (n >= 0) b = buttons[static_cast<int>(n % buttons.size())];
        what += " > " + fromQt(b->text());
        b->click();
        return what;
    }

    Program& program_;
    MainWindow& window_;
    Plan plan_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    long long endMs_;
    int count_ = 0;
};

// Ends the run when the Exit is not served in time, or when the event loop never came back
// to give it.
void watch(long long endMs) {
    bool told = false;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long long now = nowMs();
        const long long asked = exitAskedAt;
        if (asked >= 0 && now - asked > ExitWithinMs) fail("File > Exit not served within 10 s");
        if (asked < 0 && now > endMs + ExitWithinMs) fail("the event loop never came back to give File > Exit");
        const long long waiting = now - lastBeat;
        if (waiting > LongestWaitMs && !told) say("!! the event loop has not answered for 2 s (pid " +
                                                  std::to_string(QCoreApplication::applicationPid()) + ")");
        told = waiting > LongestWaitMs;
    }
}

}  // namespace
}  // namespace tiderune::random_user

int main(int argc, char** argv) {
    using namespace tiderune;
    using namespace tiderune::random_user;
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    sinceStart.start();

    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000;
    int seconds = 60;
    std::vector<Step> steps;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--seed") {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (opt == "--seconds") {
            seconds = std::atoi(argv[i + 1]);
        } else if (opt == "--steps") {
            std::ifstream in(argv[i + 1]);
            for (std::string line; std::getline(in, line);)
                if (auto s = parseStep(line)) steps.push_back(*s);
        }
    }
    seedUsed = seed;

    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/Tiderune";
    const std::string com1 = openPseudoTerminal();
    if (!installSetup(folder)) {
        std::fprintf(stderr, "The demo setup was not found under %s/examples\n", TIDERUNE_SOURCE_DIR);
        return 2;
    }
    ProgramCore core;
    QtMessageBoxes boxes;
    MemorySettingsStore settings;
    settings.setValue(ApplicationTitle, "Settings", "MainWindowState", "2");
    settings.setValue(ApplicationTitle, "SerialDevices", "COM1", com1);
    ScriptedFileDialogs fileDialogs;
    QtDeviceFactory devices;
    SystemClock clock;
    Shell shell(core, {boxes, settings, fileDialogs, devices, clock, AppFolder(folder).text()});
    Program program(shell, [] {
        say("# No at the error question: the program ends");
        std::fflush(nullptr);
        std::_Exit(0);
    });
    boxes.setParent(&program.window());
    say("# random user: seed " + std::to_string(seed) + ", " +
        (steps.empty() ? std::to_string(seconds) + " s" : std::to_string(steps.size()) + " steps from the list") +
        ", platform " + QGuiApplication::platformName().toStdString());
    lastBeat = nowMs();
    // A list ends with its last step; its time is only the watch's bound.
    const long long endMs = steps.empty() ? seconds * 1000LL : static_cast<long long>(steps.size()) * 300 + 30000;
    std::thread(watch, endMs).detach();
    program.start();
    RandomUser user(program, seed, steps, endMs);
    user.start();
    app.exec();
    const bool ok = gaps == 0;
    say("# exit served after " + std::to_string(nowMs() - exitAskedAt) + " ms; longest wait " +
        std::to_string(longestWaitMs) + " ms; " + std::to_string(gaps.load()) +
        " waits over 2 s: " + (ok ? "passed" : "FAILED, seed " + std::to_string(seed)));
    std::fflush(nullptr);
    // The program's parts go with the stack; the watch thread is left to the process's end.
    return ok ? 0 : 1;
}
