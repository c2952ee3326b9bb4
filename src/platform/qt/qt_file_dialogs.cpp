#include "qt_file_dialogs.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>

#include "platform/qt/qt_edge.h"

namespace tiderune {

QStringList qtNameFilters(const std::string& filter) {
    QStringList out;
    for (const FileFilter& f : parseFileFilter(filter)) {
        QString patterns = toQt(f.pattern);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses that end the text; a description that
        // already shows them ("Tiderune setup files (*.ini)") is shown as it is.
        const QString shown = QLatin1Char('(') + patterns + QLatin1Char(')');
        const QString description = toQt(f.description);
        out << (description.endsWith(shown) ? description : description + QLatin1Char(' ') + shown);
    }
    return out;
}

namespace {

// Qt's own file dialog opens its details view with the Size, Type and Date columns too narrow
// for their texts ("584...KiB", "pla...ent", a date cut in the middle). Each of them is given
// the width of its widest text, first of the texts such a column shows (a size of four digits,
// a text file's type, a two-digit date) and then, once the folder has been read, of its own
// rows; the dialog widens to show every column whole, within the screen.
class ColumnFit : public QObject {
public:
    ColumnFit(QFileDialog& dialog, QTreeView& view) : QObject(&dialog), dialog_(dialog), view_(view) {
        const QLocale locale = QLocale::system();
        const QString samples[] = {
            locale.formattedDataSize(1048570),  // "1023.99 KiB"
            QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment(),
            locale.toString(QDateTime(QDate(2026, 12, 28), QTime(20, 58, 58)), QLocale::ShortFormat)};
        for (int column = 1; column <= 3; ++column) widen(column, samples[column - 1]);
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, this, [this] {
                const QAbstractItemModel* rows = view_.model();
                for (int row = 0; rows && row < rows->rowCount(view_.rootIndex()); ++row)
                    for (int column = 1; column <= 3; ++column)
                        widen(column, rows->index(row, column, view_.rootIndex()).data().toString());
                if (dialog_.isVisible()) fitDialog(true);
            });
        // The view has its width once the dialog is laid out to be shown, and the dialog is
        // widened before it appears.
        dialog.installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) fitDialog(false);
        return false;
    }
    void widen(int column, const QString& text) {
        QHeaderView* header = view_.header();
        // The width the view's items take for the text, margins included.
        QStyleOptionViewItem item;
        item.initFrom(&view_);
        item.widget = &view_;
        item.features = QStyleOptionViewItem::HasDisplay;
        item.text = text;
        const int width = view_.style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), &view_).width();
        wanted_[column] = std::max({wanted_[column], width, header->sectionSizeHint(column), header->sectionSize(column)});
        header->resizeSection(column, wanted_[column]);
    }
    void fitDialog(bool shown) {
        QHeaderView* header = view_.header();
        int needed = 2 * view_.frameWidth() + view_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view_);
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) continue;
            needed += column < 4 && wanted_[column] ? wanted_[column] : header->sectionSize(column);
        }
        const int extra = needed - view_.width();
        if (extra <= 0) return;
        const QScreen* screen = dialog_.screen();
        const QRect room = screen ? screen->availableGeometry() : QRect(dialog_.geometry()).adjusted(0, 0, extra, 0);
        const int width = std::min(dialog_.width() + extra, room.width());
        // Not yet shown, the dialog is placed over its parent after this; shown, it widens on
        // both sides alike, within the screen.
        if (!shown) {
            dialog_.resize(width, dialog_.height());
            return;
        }
        QRect frame = dialog_.geometry();
        frame.setLeft(frame.left() - (width - frame.width()) / 2);
        frame.setWidth(width);
        frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() + 1 - width));
        dialog_.setGeometry(frame);
    }

    QFileDialog& dialog_;
    QTreeView& view_;
    int wanted_[4] = {};
};

}  // namespace

std::optional<std::string> QtFileDialogs::run(const FileDialogRequest& request, bool open) {
    QFileDialog dialog(parent_, toQt(request.title), pathToQt(request.initialDir));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(toQt(request.defaultExt));
    if (!request.fileName.empty()) dialog.selectFile(pathToQt(request.fileName));
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) new ColumnFit(dialog, *view);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return pathFromQt(dialog.selectedFiles().constFirst());
}

std::optional<std::string> QtFileDialogs::showOpen(const FileDialogRequest& request) { return run(request, true); }
std::optional<std::string> QtFileDialogs::showSave(const FileDialogRequest& request) { return run(request, false); }

}  // namespace tiderune
