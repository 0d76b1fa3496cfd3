/*
 * Supplies the program's open and save dialogs. TFileDialog::Execute packs its fields into a
 * FileDialogRequest and gives it either to an installed answerer or to runDialog, which builds a
 * dialog through createFileDialog and runs it modally. The dialog is Qt's non-native one. A proxy
 * writes its sizes and dates in the default locale, and its details view widens the window on the
 * first show to fit typical column contents. The returned path is made absolute, and a name
 * without a dot gets the default extension.
 */
#include "platform/Dialogs.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <QStyle>
#include <QTreeView>

#include <utility>

namespace {

FileDialogAnswerer &answerer()
{
    // A function-local static, built on first use, which stays empty until setFileDialogAnswerer
    // stores a function.
    static FileDialogAnswerer installed;
    return installed;
}

// "description|pattern[|description|pattern...]" as Qt name filters; a pattern list
// separated by ';' becomes the space-separated list Qt expects.
QStringList nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Walks the parts in pairs, and a trailing part with no pattern is dropped. For example,
    // "Text|*.txt;*.log" gives "Text (*.txt *.log)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        const QString &pattern = parts[i + 1];
        // A description that already contains its pattern in parentheses is kept as it stands, so
        // the pattern is not shown twice.
        if (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
            result << description;
        else
            result << QStringLiteral("%1 (%2)").arg(description, QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    // A filter with no '|' yields no pair, so it is passed on whole as a single Qt filter.
    if (result.isEmpty() && !filter.isEmpty())
        result << filter;
    return result;
}

// The file system model writes sizes and dates in the system locale's way; these are written
// in the default locale's, the program's language, like the rest of the dialog.
class LocalDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // These column numbers follow the file system model's order: name, size, type, date.
        enum { SizeColumn = 1, DateColumn = 3 };
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files && role == Qt::DisplayRole
            && (index.column() == SizeColumn || index.column() == DateColumn)) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == DateColumn)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            // Folders get an empty size cell rather than a byte count.
            return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Size, type and date columns always as wide as what they show; the name column takes the
// rest. The first show widens the dialog so that the name column keeps room for a long name
// beside a typical size, type and date.
class FileDialog : public QFileDialog {
public:
    explicit FileDialog(QWidget *parent) : QFileDialog(parent)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setProxyModel(new LocalDetails(this)); // resets the view's columns, so before them
        if (QTreeView *view = details()) {
            QHeaderView *header = view->header();
            header->setStretchLastSection(false);
            // The name column takes the leftover width and the others fit their contents.
            // Stretching the last section is turned off so that the date column does not stretch
            // too.
            header->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int column = 1; column < header->count(); ++column)
                header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QFileDialog::showEvent(event);
        QTreeView *view = details();
        // Only the first non-spontaneous show widens the dialog. Later shows, and those the window
        // system sends, leave the user's size alone.
        if (!view || event->spontaneous() || m_widened)
            return;
        m_widened = true;
        const QFontMetrics metrics(view->font());
        // The room added to each typical text's width: the style's focus frame margin plus one
        // pixel, on each side.
        const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const QLocale locale;
        const QString typical[] = {
            QStringLiteral("w").repeated(32),
            locale.formattedDataSize(999'994'000),
            QStringLiteral("Текстовый документ"), // what the programs' text files are
            locale.toString(QDateTime(QDate(2028, 12, 28), QTime(20, 28)), QLocale::ShortFormat),
        };
        // Starts from the scroll bar width and the frame on both sides. Then, for each of the four
        // columns, it adds the larger of the header's hint and the typical text width.
        int wanted = view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth();
        for (int column = 0; column < 4; ++column) {
            wanted += qMax(view->header()->sectionSizeHint(column),
                           metrics.horizontalAdvance(typical[column]) + padding);
        }
        // The dialog grows by exactly the view's shortfall; a view that is already wide enough
        // leaves the dialog as it is.
        if (view->width() < wanted)
            resize(width() + wanted - view->width(), height());
    }

private:
    // If no child has this name, the column set-up and the widening are both skipped.
    QTreeView *details() const { return findChild<QTreeView *>(QStringLiteral("treeView")); }
    bool m_widened = false;
};

std::optional<QString> runDialog(const FileDialogRequest &request, QWidget *parent)
{
    const std::unique_ptr<QFileDialog> dialog = createFileDialog(request, parent);
    // A cancel gives no path, and so does an accepted dialog whose first selection is missing or
    // empty.
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return chosen.first();
}

} // namespace

std::unique_ptr<QFileDialog> createFileDialog(const FileDialogRequest &request, QWidget *parent)
{
    auto dialog = std::make_unique<FileDialog>(parent);
    if (!request.title.isEmpty())
        dialog->setWindowTitle(request.title);
    if (request.save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The dialog asks no overwrite question when the chosen file exists.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDefaultSuffix(request.defaultExt);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::AnyFile);
    }
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

void setFileDialogAnswerer(FileDialogAnswerer answerer_)
{
    answerer() = std::move(answerer_);
}

bool TFileDialog::Execute(QWidget *parent)
{
    FileDialogRequest request;
    request.save = m_save;
    request.title = Title;
    request.fileName = FileName;
    request.filter = Filter;
    request.defaultExt = DefaultExt;

    // An installed answerer replaces the dialog entirely, and no widget is created.
    const std::optional<QString> chosen = answerer() ? answerer()(request) : runDialog(request, parent);
    if (!chosen || chosen->isEmpty())
        return false;

    QString path = QFileInfo(*chosen).absoluteFilePath();
    // The extension is added only when the file name part has no dot at all. With DefaultExt
    // "txt", "/d/report" becomes "/d/report.txt", while "/d/report.old" is kept.
    if (!DefaultExt.isEmpty() && !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + DefaultExt;
    // FileName changes only on success; a cancel leaves the proposed name in place.
    FileName = path;
    return true;
}
