/*
 * The application's main window: it hosts the child windows in an MDI area and builds the menus,
 * an online and an offline toolbar, and a 13-panel status bar. Each menu entry and toolbar button
 * leads either to a handler here or to `hooks`. Start-up runs in MDIFormLoad, which restores the
 * window's placement, prepares program state, loads the setup file and applies it to menus and
 * panels; applying ends in one of the two mode switches. The check marks of the Mode entries
 * record the mode in force: the switches read and set them, show one toolbar, and open or close
 * the data sources through DataSources. Closing runs through closeEvent: queryUnload saves the
 * setup and asks every child window before any closes, then unloadMainWindow stores the normal
 * placement in the settings.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/data_sources.h"
#include "app/new_window_dialog.h"
#include "app/offline_status_window.h"
#include "app/reset_family.h"
#include "app/logic/main_placement.h"
#include "frame/child_window.h"
#include "platform/qt/qt_edge.h"
#include "core/errors.h"
#include "core/processing.h"
#include "core/setup_file.h"
#include "platform/app_folder.h"
#include "platform/twips.h"

namespace tiderune {

namespace {

// Dynamic property that holds each toolbar button's key. The key stays fixed while the caption
// changes (LOG shows "LOG On"/"LOG Off", START becomes "CONTINUE"), so dispatch and lookup go by
// key.
const char* const KeyProperty = "tideruneKey";

// The design captions of the Setup entries; start-up keeps their first 26 or 22 characters.
const char* const PrimaryCaption = "&Primary System         - not defined";
// Index s - 2 holds the caption for system s, 2 to 4. The first 22 characters run up to and
// including "- ", so only "not defined" is replaced by the system's name.
const char* const SecondaryCaptions[] = {"Secondary System &1 - not defined",
                                         "Secondary System &2 - not defined",
                                         "Secondary System &3 - not defined"};

// Each entry gets an object name so action() can find it. Several entries share one name
// ("mnuFileMRU", "mnuSetupSystem") and are told apart by their "index" property. With the defaults
// an entry has no shortcut and is enabled and visible.
QAction* addEntry(QMenu* menu, const char* name, const char* caption, const QKeySequence& key = {},
                  bool enabled = true, bool visible = true) {
    QAction* a = menu->addAction(toQt(caption));
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setEnabled(enabled);
    a->setVisible(visible);
    return a;
}

// Separators are named as well, and can be created hidden.
QAction* addSeparator(QMenu* menu, const char* name, bool visible = true) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    a->setVisible(visible);
    return a;
}

// The key is stored apart from the caption; button() finds the action by that key.
QAction* addButton(QToolBar* bar, const char* key, const char* caption, bool enabled) {
    QAction* a = bar->addAction(toQt(caption));
    MainWindow::setButtonKey(a, key);
    a->setEnabled(enabled);
    return a;
}

}  // namespace

// The order matters: arrangement_ works on mdi_, so the area is built first. shell_ gets this
// window as its host before ResetFamily and DataSources are built from shell_. buildStatusBar
// starts the clock timer.
MainWindow::MainWindow(Shell& shell) : shell_(shell), ownSetup_(shell.setupFilePath()) {
    setObjectName("frmMain");
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    // A window beyond the area's edges is reached by scrolling, as the arrangements that give
    // every window a readable size need once the windows outgrow the area.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    arrangement_ = std::make_unique<WindowArrangement>(*mdi_);
    shell_.setHost(this);
    resets_ = std::make_unique<ResetFamily>(shell_);
    sources_ = std::make_unique<DataSources>(shell_);
    buildMenus();
    buildToolBars();
    buildStatusBar();
}

MainWindow::~MainWindow() {
    // Clears the host only while it still points at this window, so a host set later is left
    // alone.
    if (shell_.hasHost() && &shell_.host() == this) shell_.setHost(nullptr);
}

// ---------------------------------------------------------------- controls

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    // New is kept as a disabled, hidden entry.
    addEntry(file, "mnuFileNew", "&New", QKeySequence("Ctrl+N"), false, false);
    connect(addEntry(file, "mnuFileOpen", "&Open", QKeySequence("Ctrl+O")), &QAction::triggered, this,
            &MainWindow::fileOpen);
    addSeparator(file, "mnuFileBar1");
    connect(addEntry(file, "mnuFileSave", "&Save", QKeySequence("Ctrl+S")), &QAction::triggered, this,
            &MainWindow::fileSave);
    connect(addEntry(file, "mnuFileSaveAs", "Save &As..."), &QAction::triggered, this,
            &MainWindow::fileSaveAs);
    addSeparator(file, "mnuFileBar3");
    addEntry(file, "mnuFilePageSetup", "Page Set&up...", {}, false);
    addEntry(file, "mnuFilePrintPreview", "Print Pre&view", {}, false);
    connect(addEntry(file, "mnuFilePrint", "&Print...", QKeySequence("Ctrl+P")), &QAction::triggered, this,
            &MainWindow::filePrint);
    addSeparator(file, "mnuFileBar5");
    // Four hidden most-recent-file placeholders with empty captions. They share one name and carry
    // "index" 0 to 3.
    for (int i = 0; i < 4; ++i)
        addEntry(file, "mnuFileMRU", "", {}, true, false)->setProperty("index", i);
    addSeparator(file, "mnuFileBar6", false);
    connect(addEntry(file, "mnuFileExit", "E&xit"), &QAction::triggered, this, &MainWindow::close);

    QMenu* mode = bar->addMenu("&Mode");
    mode->setObjectName("mnuMode");
    QAction* online = addEntry(mode, "mnuModeOnline", "ONLINE");
    QAction* offline = addEntry(mode, "mnuModeOffline", "OFFLINE");
    // The check marks are set by the handlers alone: they show the mode in force.
    online->setCheckable(true);
    offline->setCheckable(true);
    // Qt toggles a checkable action before emitting triggered, so the lambda reverses that toggle
    // and the handler sees the mode as it was. For example, clicking ONLINE while online: Qt
    // unchecks it, the lambda rechecks it, and mnuModeOnlineClick returns at once.
    connect(online, &QAction::triggered, this, [this, online](bool) {
        online->setChecked(!online->isChecked());  // undo Qt's own toggle
        mnuModeOnlineClick();
    });
    connect(offline, &QAction::triggered, this, [this, offline](bool) {
        offline->setChecked(!offline->isChecked());
        mnuModeOfflineClick();
    });

    QMenu* setup = bar->addMenu("&Setup");
    setup->setObjectName("mnuSetup");
    addEntry(setup, "mnuOptionsSessionInformation", "Session Information", {}, false);
    addSeparator(setup, "mnuSepBar0");
    QAction* primary = addEntry(setup, "mnuSetupPrimarySystem", PrimaryCaption);
    primary->setCheckable(true);
    connect(primary, &QAction::triggered, this, [this, primary](bool) {
        // The check mark shows whether the system is in use, not the click. Systems are numbered
        // from 1: 1 is the primary, 2 to 4 the secondaries.
        primary->setChecked(shell_.config.Systems[1].InUse);
        hooks.setupSystem(1);
    });
    addSeparator(setup, "mnuSetupBar1");
    for (int s = 2; s <= 4; ++s) {
        QAction* a = addEntry(setup, "mnuSetupSystem", SecondaryCaptions[s - 2]);
        a->setProperty("index", s);
        a->setCheckable(true);
        // s is captured by value, so each entry keeps its own system number.
        connect(a, &QAction::triggered, this, [this, a, s](bool) {
            a->setChecked(shell_.config.Systems[s].InUse);
            hooks.setupSystem(s);
        });
    }

    QMenu* window = bar->addMenu("&Window");
    window->setObjectName("mnuWindow");
    connect(addEntry(window, "mnuWindowNewWindow", "&New Window"), &QAction::triggered, this,
            &MainWindow::windowNewWindow);
    addSeparator(window, "mnuWindowBar1");
    connect(addEntry(window, "mnuWindowCascade", "&Cascade"), &QAction::triggered, this,
            [this] { arrangement_->arrange(WindowArrangement::How::Cascade); });
    connect(addEntry(window, "mnuWindowTileHorizontal", "Tile &Horizontal"), &QAction::triggered, this,
            [this] { arrangement_->arrange(WindowArrangement::How::TileHorizontal); });
    connect(addEntry(window, "mnuWindowTileVertical", "Tile &Vertical"), &QAction::triggered, this,
            [this] { arrangement_->arrange(WindowArrangement::How::TileVertical); });
    connect(addEntry(window, "mnuWindowArrangeIcons", "&Arrange Icons"), &QAction::triggered, this,
            [this] { arrangement_->arrange(WindowArrangement::How::ArrangeIcons); });
    // The window list is rebuilt each time the menu opens, so it follows windows opened, closed or
    // renamed since the last opening.
    connect(window, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);

    QMenu* options = bar->addMenu("&Options");
    options->setObjectName("mnuOptions");
    connect(addEntry(options, "mnuOptionLatLonFormat", "Lat/Lon format"), &QAction::triggered, this, [this] {
        hooks.latLonFormat();
    });

    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    addEntry(help, "mnuHelpContents", "&Contents", {}, false);
    addEntry(help, "mnuHelpSearch", "&Search For Help On...", {}, false);
    addSeparator(help, "mnuHelpBar1");
    connect(addEntry(help, "mnuHelpAbout", "&About Tiderune..."), &QAction::triggered, this, [this] {
        hooks.about();
    });
}

void MainWindow::fillWindowMenu() {
    // The Window menu lists the visible child windows; choosing one brings it forward, and
    // into view where it stands beyond the visible part of the area.
    QMenu* window = menuBar()->findChild<QMenu*>("mnuWindow");
    // Removes the entries added at the previous opening so they don't pile up. The separator is in
    // this list too.
    for (QAction* a : windowListActions_) {
        window->removeAction(a);
        a->deleteLater();
    }
    windowListActions_.clear();
    const auto subs = mdi_->subWindowList();
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        if (!sub->isVisible()) continue;
        // A separator goes in only before the first visible window. With no visible windows the
        // menu ends at Arrange Icons.
        if (n == 0) windowListActions_.append(window->addSeparator());
        // Numbering counts visible windows only: with windows A, B and C, and B hidden, the
        // entries are "&1 A" and "&2 C".
        QAction* a = window->addAction(QString("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { arrangement_->bringIntoView(*sub); });
        windowListActions_.append(a);
    }
}

void MainWindow::buildToolBars() {
    tbOnline_ = addToolBar("Online");
    tbOnline_->setObjectName("tbOnline");
    tbOnline_->setMovable(false);
    addButton(tbOnline_, "START", "START", false);
    addButton(tbOnline_, "PAUSE", "PAUSE", true);
    addButton(tbOnline_, "RESET ALL", "RESET ALL", true);
    addButton(tbOnline_, "Reset Statistics", "Reset Statistics", true);
    addButton(tbOnline_, "Reset Graphics", "Reset Graphics", true);
    addButton(tbOnline_, "LOG", "LOG On", true);
    addButton(tbOnline_, "Connect 1", "Connect System1", false)->setToolTip("Connect system 1 to IP xxxxxxx");
    // The handler gets the triggered action and dispatches on its key, not on its caption.
    connect(tbOnline_, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbOnlineButtonClick(buttonKey(a)); });

    tbOffline_ = addToolBar("Offline");
    tbOffline_->setObjectName("tbOffline");
    tbOffline_->setMovable(false);
    addButton(tbOffline_, "PLAY", "PLAY", true);
    addButton(tbOffline_, "Step", "Step", true);
    // Both bars have a "PAUSE" key, so button() takes the bar to search.
    addButton(tbOffline_, "PAUSE", "PAUSE", false);
    addButton(tbOffline_, "STOP", "STOP", false);
    addButton(tbOffline_, "Real time", "Real time", false);
    addButton(tbOffline_, "QUICK", "QUICK", false);
    connect(tbOffline_, &QToolBar::actionTriggered, this, [this](QAction* a) {
        hooks.offlineButton(buttonKey(a));
    });
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("sbStatusBar");
    bar->setSizeGripEnabled(false);
    struct Design {
        const char* text;
        int minTwips;
        bool centred;
    };
    // Minimum widths are in twips and are converted to pixels by fromTwips. Panel numbers used
    // elsewhere are 1-based: 1 mode, 2 logging, 4 to 7 per system at s + 3, 9 to 12 per system at
    // s + 8, and 13 the clock.
    static const Design Panels[13] = {
        {"Mode : ONLINE", 1440, false}, {"Logging : Off", 2370, false},
        {"  Checksum errors :  ", 1000, false}, {"n/a", 600, true}, {"n/a", 600, true},
        {"n/a", 600, true}, {"n/a", 600, true}, {"Ignored msg : ", 800, false},
        {"n/a", 600, true}, {"n/a", 600, true}, {"n/a", 600, true}, {"n/a", 600, true},
        {"", 1000, true}};
    for (int i = 0; i < 13; ++i) {
        auto* l = new QLabel(toQt(Panels[i].text), bar);
        l->setObjectName(QString("sbPanel%1").arg(i + 1));
        l->setMinimumWidth(fromTwips(Panels[i].minTwips));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        if (Panels[i].centred) l->setAlignment(Qt::AlignCenter);
        // Only the clock panel has a stretch factor, so it takes the width left over.
        bar->addWidget(l, i == 12 ? 1 : 0);
        panels_.append(l);
    }
    clock_ = new QTimer(this);
    // Reads the shell's clock service and shows only hours and minutes. It runs once at once, so
    // the panel isn't blank for the first second, then every 1000 ms.
    auto tick = [this] {
        const ClockTime t = shell_.services.clock.now();
        panels_[12]->setText(QString::asprintf("%02d:%02d", t.hour, t.minute));
    };
    connect(clock_, &QTimer::timeout, this, tick);
    tick();
    clock_->start(1000);
}

// Matches by object name among all descendants. For names shared by several actions, findChildren
// is used instead.
QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name); }

// Returns nullptr if no action on this bar has the key. Callers here dereference the result
// straight away, relying on the keys set in buildToolBars.
QAction* MainWindow::button(QToolBar* bar, const QString& key) {
    for (QAction* a : bar->actions())
        if (buttonKey(a) == key) return a;
    return nullptr;
}

void MainWindow::setButtonKey(QAction* button, const QString& key) { button->setProperty(KeyProperty, key); }
QString MainWindow::buttonKey(QAction* button) { return button->property(KeyProperty).toString(); }

// Out-of-range numbers give an empty string, because value() yields nullptr there. For example,
// panel 14 looks up index 13 and returns QString().
QString MainWindow::panelText(int panel) const { return panels_.value(panel - 1) ? panels_[panel - 1]->text() : QString(); }
void MainWindow::setPanelText(int panel, const QString& text) {
    // Set now: a count waiting for the tick would otherwise overwrite it later.
    pendingPanels_.remove(panel);
    if (panel >= 1 && panel <= panels_.size()) panels_[panel - 1]->setText(text);
}
// Deferred path: pendingPanels_ keeps only the latest text per panel, so several updates before
// one draw end in the last one. std::exchange empties the map before the texts are applied, so
// requests made meanwhile wait for the next draw.
void MainWindow::setStatusPanel(int panel, const std::string& text) {
    if (panel < 1 || panel > panels_.size()) return;
    pendingPanels_.insert(panel, toQt(text));
    redrawTick_.scheduleStatusBarDraw([this] {
        const QMap<int, QString> due = std::exchange(pendingPanels_, {});
        for (auto it = due.begin(); it != due.end(); ++it) panels_[it.key() - 1]->setText(it.value());
    });
}
// An invalid system number gives a default-constructed status.
SocketStatus MainWindow::socketStatus(int system) const {
    if (!isValidSystem(system)) return {};
    TcpClient& tcp = sources_->tcp(system);
    return {tcp.state(), tcp.remoteHost()};
}

// isHidden reflects the panel's own flag, so a panel counts as shown even while the status bar
// itself is not on screen.
bool MainWindow::isPanelShown(int panel) const {
    return panel >= 1 && panel <= panels_.size() && !panels_[panel - 1]->isHidden();
}
void MainWindow::setPanelShown(int panel, bool shown) {
    if (panel >= 1 && panel <= panels_.size()) panels_[panel - 1]->setVisible(shown);
}

// ---------------------------------------------------------------- start-up

void MainWindow::MDIFormLoad() {
    // Set before InitialiseProgram loads the setup. ApplySetupToMainWindow comes last because it
    // reads the loaded configuration.
    shell_.config.OutlierLimit = 15.0f;
    setWindowTitle(QString(ApplicationTitle) + " - Version : " + Shell::VersionText);
    restorePlacement();
    InitialiseProgram();
    ApplySetupToMainWindow();
}

namespace {
// The main window's state as its placement keeps it: normal or maximised.
const char* const StateKey = "MainWindowState";
// Only the stored value 2 reads as maximised; any other value means normal.
constexpr int StateNormal = 0;
constexpr int StateMaximised = 2;

// The work area (the screen less its panels) of the screen under a window's frame.
QRect screenWorkArea(const QRect& frame) {
    // Uses the screen under the frame's centre, falls back to the primary screen, and returns an
    // empty rect when there is no screen.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
}  // namespace

void MainWindow::restorePlacement() {
    // Values are in twips. mainWindowFrame picks the frame from the stored and default placements,
    // the title bar height and the work-area lookup.
    const TwipsPlacement byDefault{1000, 1000, 13000, 13000};
    const TwipsPlacement stored{shell_.settingNumber("MainLeft", byDefault.left),
                                shell_.settingNumber("MainTop", byDefault.top),
                                shell_.settingNumber("MainWidth", byDefault.width),
                                shell_.settingNumber("MainHeight", byDefault.height)};
    // A window that would stick out of the work area, its status bar below the screen's
    // edge, gives way to the default; so does the maximised size an earlier version saved.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const ScreenRect frame = mainWindowFrame(stored, byDefault, titleBar, [](const ScreenRect& f) {
        const QRect area = screenWorkArea(QRect(f.x, f.y, f.width, f.height));
        return ScreenRect{area.x(), area.y(), area.width(), area.height()};
    });
    move(frame.x, frame.y);
    // The frame height includes the title bar, but resize() sets the height without it, so the
    // bar's height is taken off.
    resize(frame.width, frame.height - titleBar);
    // Seeded before any maximise, so normal_ keeps the restored normal place.
    normal_ = QRect(pos(), size());
    // Shown maximised when it was left so; its normal place is the one above.
    if (shell_.settingNumber(StateKey, StateNormal) == StateMaximised) setWindowState(Qt::WindowMaximized);
}

void MainWindow::followNormalPlace() {
    // Only a normal-state geometry is recorded, so a maximised, minimised or full-screen geometry
    // never replaces the normal place.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        normal_ = QRect(pos(), size());
}

void MainWindow::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    followNormalPlace();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    followNormalPlace();
}

void MainWindow::InitialiseProgram() {
    StartDates(shell_.coreState, shell_.services.clock.now().dayCount());
    std::string error;
    // A folder that can't be created is reported, but start-up goes on.
    if (!ensureFolder(shell_.appFolder(), &error))
        shell_.ask("The program folder " + shell_.appFolder() + " could not be created : " + error,
                   MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Critical);
    std::error_code ec;
    // With an error_code, exists() doesn't throw; on an error it returns false, so the default
    // setup is loaded.
    if (std::filesystem::exists(ownSetup_.path(), ec)) {
        loadSetup(ownSetup_.path());
    } else {
        shell_.ask("No setupfile exist. You have to define a primary system under Setup and open relevant "
                   "windows for display under Window! ",
                   MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Information);
        shell_.core.LoadDefaultSetup();
    }
    // A fixed colour for each system, indexed by system number.
    shell_.state.SystemColour[1] = 0xFF0000;
    shell_.state.SystemColour[2] = 0x8000;
    shell_.state.SystemColour[3] = 0xFF;
    shell_.state.SystemColour[4] = 0xC0C0;
    shell_.windows.create();
    // A decimal format left at zero decimals gets 4. The DMS format is left as it is.
    if (!shell_.config.LatLonFormatDMS && shell_.config.LatLonDecimals == 0) shell_.config.LatLonDecimals = 4;
    shell_.core.InitAISTables(shell_.gate);
}

void MainWindow::ApplySetupToMainWindow() {
    Config& c = shell_.config;
    c.BaseDataFlag = -1;
    for (int s = 1; s <= MaxSystems; ++s) shell_.core.SetAnalysedMessageTypes(s);
    // Any mode text other than "OFFLINE", an empty one included, goes online. At start-up neither
    // Mode entry is checked, so the switch runs without asking.
    if (c.Mode == "OFFLINE")
        mnuModeOfflineClick();
    else
        mnuModeOnlineClick();
    for (int s = 1; s <= MaxSystems; ++s) {
        if (c.Systems[s].InUse) {
            // A system in use starts its counters at "0" where its test is on and shows "n/a"
            // where it is off. A system not in use has both of its panels hidden.
            setPanelText(s + 3, c.ChecksumTest[s] ? "0" : "n/a");
            setPanelText(s + 8, c.EmptyBuffer[s] ? "0" : "n/a");
        } else {
            setPanelShown(s + 3, false);
            setPanelShown(s + 8, false);
        }
    }
    QAction* primary = action("mnuSetupPrimarySystem");
    primary->setChecked(c.Systems[1].InUse);
    // Keeping the first 26 characters makes this repeatable: each apply swaps only the name after
    // "- ".
    primary->setText(primary->text().left(26) + toQt(shownName(c.Systems[1].Name)));
    for (QAction* a : findChildren<QAction*>("mnuSetupSystem")) {
        int s = a->property("index").toInt();
        a->setChecked(c.Systems[s].InUse);
        a->setText(a->text().left(22) + toQt(shownName(c.Systems[s].Name)));
    }
    shell_.state.StartupDone = true;
}

void MainWindow::CloseSystemWindows() {
    // With both marks cleared, the mode switch that follows runs in full: neither handler returns
    // early or asks the change-mode question.
    action("mnuModeOnline")->setChecked(false);
    action("mnuModeOffline")->setChecked(false);
    // A running replay is only flagged to stop here.
    if (shell_.run.OfflineRunning) shell_.run.OfflineStop = true;
    // Loading a setup sets every window's open word from the file, so a window left open now
    // would stay on screen without being fed: the per-system windows of every system close,
    // and the ones the new setup records as open come back with its mode switch.
    static constexpr WindowKind Closed[] = {WindowKind::Numerics,   WindowKind::Statistics,
                                            WindowKind::StatisticsSNR, WindowKind::NMEA,
                                            WindowKind::Skyplot,    WindowKind::AISTargets,
                                            WindowKind::ARPATargets};
    for (int s = 1; s <= MaxSystems; ++s)
        for (WindowKind k : Closed)
            if (shell_.windows.slot(k, s).isLoaded()) shell_.windows.slot(k, s).unload();
    // Every source closes too: the new setup's mode switch opens those of the systems it puts
    // in use and no other (a setup that fails to load leaves none in use).
    sources_->closeSerialPorts();
    sources_->closeSockets();
}

// Returns the place moved up or left where it starts too near the main window's bottom or right
// edge; its size is unchanged. For example, in a main window 9000 twips high, a top at 8000 is
// beyond 7250, so it moves to 6750 twips.
QRect MainWindow::FitChildWindow(const QRect& place) const {
    // Against the size the main window has on screen: the windows a start-up opens in a main
    // window that comes up maximised would else be pulled into its normal size.
    const QRect frame = shownFrame(*this);
    const double mainHeight = toTwips(frame.height());
    const double mainWidth = toTwips(frame.width());
    QRect g = place;
    if (toTwips(g.y()) > mainHeight - 1750) g.moveTop(fromTwips(mainHeight - 2250));
    if (toTwips(g.x()) > mainWidth - 1750) g.moveLeft(fromTwips(mainWidth - 2750));
    return g;
}

// ---------------------------------------------------------------- mode switch

namespace {
const char* const ChangeModeQuestion =
    "Are you sure you want to change mode ? All statistics and timeseries wil be reset.";
}

// Returns if already offline, and asks only when leaving online mode; a No changes nothing. The
// replay works on the primary system alone, so the secondary Setup entries are disabled and
// systems 2 and up are taken out of use.
void MainWindow::mnuModeOfflineClick() {
    QAction* offline = action("mnuModeOffline");
    QAction* online = action("mnuModeOnline");
    if (offline->isChecked()) return;
    if (online->isChecked() &&
        shell_.ask(ChangeModeQuestion, MessageButtons::YesNo, MessageAnswer::No, MessageIcon::Question) != MessageAnswer::Yes)
        return;
    shell_.config.Mode = "OFFLINE";
    offline->setChecked(true);
    online->setChecked(false);
    tbOnline_->hide();
    tbOffline_->show();
    setPanelText(1, "Mode : OFFLINE");
    shell_.run.OnlinePaused = false;
    sources_->closeSerialPorts();
    // Live lines must not mix into a replay: the sockets close with the serial ports.
    sources_->closeSockets();
    for (QAction* a : findChildren<QAction*>("mnuSetupSystem")) a->setEnabled(false);
    for (int s = 2; s <= MaxSystems; ++s) shell_.config.Systems[s].InUse = false;
    resets_->ResetAll();
    showOfflineStatus();
}

// Returns if already online, and asks only when leaving offline mode. A running replay is flagged
// to stop and the status window goes. ResetAll runs before the sources open, so counts start
// empty.
void MainWindow::mnuModeOnlineClick() {
    QAction* offline = action("mnuModeOffline");
    QAction* online = action("mnuModeOnline");
    if (online->isChecked()) return;
    if (offline->isChecked() &&
        shell_.ask(ChangeModeQuestion, MessageButtons::YesNo, MessageAnswer::No, MessageIcon::Question) != MessageAnswer::Yes)
        return;
    shell_.config.Mode = "ONLINE";
    if (shell_.run.OfflineRunning) shell_.run.OfflineStop = true;
    unloadOfflineStatus();
    offline->setChecked(false);
    online->setChecked(true);
    tbOnline_->show();
    tbOffline_->hide();
    setPanelText(1, "Mode : ONLINE");
    for (QAction* a : findChildren<QAction*>("mnuSetupSystem")) a->setEnabled(true);
    resets_->ResetAll();
    sources_->OpenDataSources();
}

void MainWindow::showOfflineStatus() {
    // The status window is built only once. addSubWindow wraps it in a QMdiSubWindow, and
    // WA_DeleteOnClose makes closing that frame delete it.
    if (!offlineStatus_) {
        offlineStatus_ = new OfflineStatusWindow(shell_);
        QMdiSubWindow* frame = mdi_->addSubWindow(offlineStatus_, Qt::Window | Qt::WindowTitleHint |
                                                                      Qt::WindowSystemMenuHint |
                                                                      Qt::WindowMinimizeButtonHint);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        offlineStatus_->load();
        arrangement_->setStatusWindow(frame);
        arrangement_->keepTitleBarsInSight(*frame);
    } else {
        // After File Open the window is still there: it shows the new setup, the file the
        // next PLAY replays, and nothing of the old setup's replay.
        offlineStatus_->showNoReplay();
    }
    // After addSubWindow the frame is the widget's parent, so it is found that way on both paths.
    auto* frame = qobject_cast<QMdiSubWindow*>(offlineStatus_->parentWidget());
    arrangement_->show(*frame, Qt::WindowNoState);
    frame->raise();
}

void MainWindow::unloadOfflineStatus() {
    if (offlineStatus_) {
        QWidget* frame = offlineStatus_->parentWidget();
        // The frame is deleted on close; the pointer is cleared, so the next showOfflineStatus
        // builds a new window.
        frame->close();
        offlineStatus_ = nullptr;
    }
}

// ---------------------------------------------------------------- online toolbar

void MainWindow::tbOnlineButtonClick(const QString& key) {
    // START only clears the pause. The button keeps the "CONTINUE" caption and the enabled state
    // that PAUSE gave it.
    if (key == "START") {
        shell_.run.OnlinePaused = false;
    } else if (key == "PAUSE") {
        shell_.run.OnlinePaused = true;
        QAction* b = button(tbOnline_, "START");
        b->setEnabled(true);
        b->setText("CONTINUE");
    } else if (key == "RESET ALL" || key == "Reset Statistics" || key == "Reset Graphics") {
        // The question defaults to Yes; any other answer leaves everything as it was.
        if (shell_.ask("Are you sure ?", MessageButtons::YesNo, MessageAnswer::Yes) != MessageAnswer::Yes) return;
        if (key == "RESET ALL") {
            resets_->ResetAll();
        } else if (key == "Reset Statistics") {
            resets_->ResetStatistics();
        } else {
            // Reset Graphics also clears the scatter data.
            resets_->ResetGraphics();
            resets_->ResetScatter();
        }
    } else if (key == "LOG") {
        // The caption and the panel are set from LoggingOn after the toggle, so they show the
        // state the toggle produced.
        hooks.toggleLogging();
        const bool on = shell_.run.LoggingOn;
        button(tbOnline_, "LOG")->setText(on ? "LOG Off" : "LOG On");
        setPanelText(2, on ? "Logging : On" : "Logging : Off");
    }
}

// ---------------------------------------------------------------- menus

namespace {
// The filter is written as "description|pattern", with "ini" as the default extension, and the
// dialog starts in the given folder.
FileDialogRequest setupDialog(const char* title, const std::string& folder) {
    return {title, "Tiderune setup files (*.ini)|*.ini", "ini", folder, {}};
}
}  // namespace

void MainWindow::fileOpen() {
    std::optional<std::string> chosen = shell_.services.fileDialogs.showOpen(setupDialog("Open Setup File", shell_.appFolder()));
    // A cancelled dialog, or an empty path, leaves everything as it was.
    if (!chosen || chosen->empty()) return;
    const std::string& path = *chosen;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        shell_.ask("File " + fileNameText(path) + " do not exist.", MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Information);
        return;
    }
    // A recording or any other file chosen by mistake is refused before anything changes.
    std::string unreadable;
    // false with an empty message means the file was read but holds no setup section; a non-empty
    // message is the read error.
    if (!HoldsSetupSection(path, &unreadable)) {
        shell_.ask(unreadable.empty() ? "File " + fileNameText(path) + " is not a setup file. Nothing was changed."
                                      : "File " + fileNameText(path) + " could not be read : " + unreadable +
                                            ". Nothing was changed.",
                   MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Exclamation);
        return;
    }
    CloseSystemWindows();
    // Another setup: each parser failure is shown again the first time it comes back.
    shell_.coreState.parserNotices.reset();
    loadSetup(path);
    shell_.state.StartupDone = true;
    ApplySetupToMainWindow();
}

// ownSetup_.load calls the core loader with the SavedOver value it supplies, and its result is
// returned.
bool MainWindow::loadSetup(const std::string& path) {
    return ownSetup_.load(path, [&](SavedOver over) { return shell_.core.LoadSetupFile(path, shell_.gate, over); });
}

bool MainWindow::saveSetup(const std::string& path, bool sayWhere) {
    // The core save runs inside ownSetup_.save. A non-empty failure means nothing was saved; a
    // non-empty keptAs names the copy of the earlier file.
    const SetupSave saved = ownSetup_.save(path, [&] { shell_.core.SaveSetupFile(path); });
    if (!saved.failure.empty()) {
        // Not saved: say so instead of reporting a save that did not happen.
        shell_.ask(saved.failure, MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Critical);
        return false;
    }
    if (sayWhere)
        shell_.ask("Setup saved as " + fileNameText(path) +
                       (saved.keptAs.empty() ? std::string() : " ; the file as it was is kept as " + fileNameText(saved.keptAs)),
                   MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Information);
    return true;
}

void MainWindow::fileSave() { saveSetup(shell_.setupFilePath(), true); }

void MainWindow::fileSaveAs() {
    std::optional<std::string> chosen = shell_.services.fileDialogs.showSave(setupDialog("Save Setup As", shell_.appFolder()));
    if (!chosen || chosen->empty()) return;
    saveSetup(*chosen, true);
}

void MainWindow::filePrint() {
    hooks.print();
}

void MainWindow::windowNewWindow() {
    // New windows need the primary system in use.
    if (!shell_.config.Systems[1].InUse) {
        shell_.ask("No primary system are defined. Go to Setup first !");
        return;
    }
    // One dialog is kept and shown again; WA_DeleteOnClose deletes it when it closes.
    if (!newWindow_) {
        newWindow_ = new NewWindowDialog(shell_, this);
        newWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    newWindow_->show();
    newWindow_->raise();
}

// ---------------------------------------------------------------- closing

bool MainWindow::queryUnload() {
    // The setup is saved silently before any question, even if the exit is then refused. A failed
    // save shows its message but doesn't stop the exit.
    saveSetup(shell_.setupFilePath(), false);
    // Every window's question comes before any window closes: one No leaves every window
    // as it was, the replay included, and asks nothing more.
    // (A question waits in an event loop of its own: a window may go meanwhile.)
    QList<QPointer<QMdiSubWindow>> subs;
    // QPointer turns null if a sub window is destroyed while a question runs its own event loop,
    // so the later passes skip it.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) subs.append(sub);
    for (const QPointer<QMdiSubWindow>& sub : subs)
        if (auto* w = sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr; w && !w->confirmClose()) return false;
    // Set before the closing pass; cleared again if a window refuses.
    shell_.state.AppClosing = true;
    for (const QPointer<QMdiSubWindow>& sub : subs) {
        if (!sub) continue;
        auto* w = qobject_cast<ChildWindow*>(sub->widget());
        if (!(w ? w->closeConfirmed() : sub->close())) {
            // A window that refuses even now stops the exit: the program runs on, and so
            // does its replay.
            shell_.state.AppClosing = false;
            return false;
        }
    }
    // A replay waiting in its pause must end, or the program could never finish. The
    // replay waits below this call, so it sees the stop only once the exit holds.
    if (shell_.run.OfflineRunning) shell_.run.OfflineStop = true;
    return true;
}

void MainWindow::unloadMainWindow() {
    // Logging is turned off through the same toggle the LOG button uses.
    if (shell_.run.LoggingOn) hooks.toggleLogging();
    // When minimised nothing is written, so the settings from the previous exit remain.
    if (!isMinimized()) {
        // A maximised window keeps its normal place and says that it was maximised, so that
        // the next start gives back both.
        followNormalPlace();
        // Stored in twips, the unit restorePlacement reads back.
        shell_.setSettingNumber("MainLeft", toTwips(normal_.x()));
        shell_.setSettingNumber("MainTop", toTwips(normal_.y()));
        shell_.setSettingNumber("MainWidth", toTwips(normal_.width()));
        shell_.setSettingNumber("MainHeight", toTwips(normal_.height()));
        shell_.setSettingNumber(StateKey, isMaximized() ? StateMaximised : StateNormal);
    }
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // Ignoring the event keeps the window open and the program running.
    if (!queryUnload()) {
        e->ignore();
        return;
    }
    unloadMainWindow();
    e->accept();
}

}  // namespace tiderune
