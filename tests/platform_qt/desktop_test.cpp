// The desktop services: settings store, message boxes, file dialog filters, timer.
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/qt/qt_devices.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/serial_port.h"

namespace tiderune {
namespace {

// The first store lives in its own block, so it is destroyed before a second store opens the same
// file; every value must therefore come back through a fresh instance reading the file. Values are
// kept apart by title, section and key together.
TEST(QtSettingsStore, KeepsValuesByTitleSectionAndKeyAcrossInstances) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    {
        QtSettingsStore store(path);
        // A key that was never written returns the given default.
        EXPECT_EQ(store.value("Tiderune", "Settings", "MainLeft", "1000"), "1000");
        store.setValue("Tiderune", "Settings", "MainLeft", "2500");
        store.setValue("Tiderune", "Settings", "MonitorLeft 2", "200");
        store.setValue("Tiderune", "Other", "MainLeft", "7");
        // A byte above the ASCII range must come back byte for byte after the reload.
        store.setValue("Tiderune", "Settings", "Name", "N 52\xB0");  // Latin-1 text
    }
    QtSettingsStore store(path);
    EXPECT_EQ(store.value("Tiderune", "Settings", "MainLeft", "1000"), "2500");
    EXPECT_EQ(store.value("Tiderune", "Settings", "MonitorLeft 2", ""), "200");
    EXPECT_EQ(store.value("Tiderune", "Settings", "MonitorLeft 1", "100"), "100");
    EXPECT_EQ(store.value("Tiderune", "Other", "MainLeft", ""), "7");
    // A different title sees none of the Tiderune entries, even with the same section and key, so
    // the default "x" comes back.
    EXPECT_EQ(store.value("Other", "Settings", "MainLeft", "x"), "x");
    EXPECT_EQ(store.value("Tiderune", "Settings", "Name", ""), "N 52\xB0");
}

// The device map reads and writes through the settings store, so a path set once survives a new
// store on the same file.
TEST(SerialDeviceMap, DefaultsAndUserPathsPersist) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    {
        QtSettingsStore store(path);
        SerialDeviceMap map(store);
        // An unset port number n maps to /dev/ttyS(n-1): port 1 gives ttyS0 and port 16 gives
        // ttyS15.
        EXPECT_EQ(map.devicePath(1), "/dev/ttyS0");
        EXPECT_EQ(map.devicePath(16), "/dev/ttyS15");
        map.setDevicePath(3, "/dev/pts/7");
    }
    QtSettingsStore store(path);
    SerialDeviceMap map(store);
    EXPECT_EQ(map.devicePath(3), "/dev/pts/7");
    // Port 2 was never set, so after the reload it still shows its default and not port 3's path.
    EXPECT_EQ(map.devicePath(2), "/dev/ttyS1");
}

// Answers the next modal box by pressing Enter, after noting what it shows.
struct BoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Stays empty when the box has no default button.
    QString defaultButton;
};

// The zero-delay timer fires only once the blocking call's modal loop is running, so this must be
// called before the call that shows the box. When no message box is modal yet, it posts itself
// again, and so it retries until one appears.
void pressEnterOnNextBox(BoxSeen* seen) {
    QTimer::singleShot(0, [seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            pressEnterOnNextBox(seen);
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Enter presses the default button, so the answer returned to the test shows which button
        // was the default.
        QTest::keyClick(box, Qt::Key_Return);
    });
}

TEST(QtMessageBoxes, DefaultButtonTitleIconAndText) {
    QtMessageBoxes boxes;
    BoxSeen seen;
    pressEnterOnNextBox(&seen);
    // Enter takes the default No, so the answer is false.
    EXPECT_FALSE(boxes.askYesNo("Are you sure you want to change mode ?", MessageAnswer::No, MessageIcon::Question));
    EXPECT_EQ(seen.title, "Tiderune");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.text, "Are you sure you want to change mode ?");
    // The ampersand is removed because button text may carry a mnemonic marker.
    EXPECT_EQ(QString(seen.defaultButton).remove('&'), "No");

    pressEnterOnNextBox(&seen);
    EXPECT_TRUE(boxes.askYesNo("Are you sure ?", MessageAnswer::Yes));
    // No icon argument is given, so the box shows none.
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(QString(seen.defaultButton).remove('&'), "Yes");

    pressEnterOnNextBox(&seen);
    EXPECT_EQ(boxes.show({"Logging started.\r\nfile.log", "Own title", MessageButtons::Ok, MessageIcon::Information,
                          MessageAnswer::Ok}),
              MessageAnswer::Ok);
    EXPECT_EQ(seen.title, "Own title");
    // The CR LF in the message reaches the box as a single line feed.
    EXPECT_EQ(seen.text, "Logging started.\nfile.log");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(QString(seen.defaultButton).remove('&'), "OK");
}

TEST(QtFileDialogs, FiltersBecomeNameFilters) {
    // The filter string alternates a description and a pattern, separated by '|'. Each pair
    // becomes one name filter.
    EXPECT_EQ(qtNameFilters("Setup files (*.ini)|*.ini|All files (*.*)|*.*"),
              (QStringList{"Setup files (*.ini)", "All files (*.*)"}));
    // A description without a bracketed pattern gets the patterns appended in brackets, with ';'
    // turned into spaces.
    EXPECT_EQ(qtNameFilters("Logs|*.log;*.txt"), QStringList{"Logs (*.log *.txt)"});
    // Brackets already inside the description do not count as the pattern, so the pattern is still
    // appended.
    EXPECT_EQ(qtNameFilters("Logs (text)|*.log"), QStringList{"Logs (text) (*.log)"});
    EXPECT_TRUE(qtNameFilters("").isEmpty());
}

// Qt's own widths cut the details short ("584...KiB", "pla...ent", a date cut in the middle):
// every column of a folder's rows reads whole, and every column is in sight.
TEST(QtFileDialogs, OpenWithEveryColumnReadableWhole) {
    QTemporaryDir dir;
    // 598000 bytes is 598000 / 1024 = 584.0 KiB, the size the comment above shows cut short.
    std::ofstream(dir.filePath("recording.nmea").toStdString()) << std::string(598000, 'x');
    std::ofstream(dir.filePath("Tiderune.ini").toStdString()) << "\"REM Mode\"\n";
    QStringList cut;
    int columnsWidth = 0, viewWidth = 0;
    // Runs inside the dialog's modal loop. showOpen blocks until reject is called below.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* rows = view->model();
        auto text = [&](int row, int column) { return rows->index(row, column, view->rootIndex()).data().toString(); };
        // The model reads the folder asynchronously, so this waits up to 5 s for both files to be
        // listed and for the size column of the first row to be filled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return rows->rowCount(view->rootIndex()) == 2 && !text(0, 1).isEmpty(); }, 5000));
        QTest::qWait(50);  // the dialog's answer to the folder being read
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.widget = view;
        // Columns 1 to 3 are the details after the name. A cell counts as cut when its section is
        // narrower than the width its delegate asks for.
        for (int row = 0; row < rows->rowCount(view->rootIndex()); ++row)
            for (int column = 1; column <= 3; ++column) {
                const QModelIndex index = rows->index(row, column, view->rootIndex());
                if (view->header()->sectionSize(column) < view->itemDelegateForIndex(index)->sizeHint(option, index).width())
                    cut << text(row, column);
            }
        // The four sections together must fit in the viewport, so that no column is scrolled out
        // of sight.
        for (int column = 0; column <= 3; ++column) columnsWidth += view->header()->sectionSize(column);
        viewWidth = view->viewport()->width();
        // Rejecting the dialog makes showOpen return nullopt.
        dialog->reject();
    });
    QtFileDialogs dialogs;
    EXPECT_EQ(dialogs.showOpen({"Open NMEA raw data File", "All Files (*.*)|*.*", "", dir.path().toStdString(), ""}),
              std::nullopt);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
    EXPECT_GT(columnsWidth, 0);
    EXPECT_LE(columnsWidth, viewWidth);
}

TEST(QtTimer, TicksUntilStopped) {
    QtDeviceFactory factory;
    auto timer = factory.makeTimer();
    int ticks = 0;
    timer->onTimeout = [&] {
        // The timer stops itself from its own callback on the third tick. The count must then stay
        // at exactly 3 while the test waits.
        if (++ticks == 3) timer->stop();
    };
    timer->setInterval(10);
    EXPECT_EQ(timer->interval(), 10);
    timer->start();
    EXPECT_TRUE(timer->isActive());
    // Waits up to 5 s for the stop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace tiderune
