#include "platform/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace {

FileDialogAnswerer &answerer()
{
    static FileDialogAnswerer installed;
    return installed;
}

// "description|pattern[|description|pattern...]" as Qt name filters; a pattern list
// separated by ';' becomes the space-separated list Qt expects.
QStringList nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        const QString &pattern = parts[i + 1];
        if (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
            result << description;
        else
            result << QStringLiteral("%1 (%2)").arg(description, QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    if (result.isEmpty() && !filter.isEmpty())
        result << filter;
    return result;
}

std::optional<QString> runDialog(const FileDialogRequest &request, QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(request.defaultExt);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return chosen.first();
}

} // namespace

void SetFileDialogAnswerer(FileDialogAnswerer answerer_)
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

    const std::optional<QString> chosen = answerer() ? answerer()(request) : runDialog(request, parent);
    if (!chosen || chosen->isEmpty())
        return false;

    QString path = QFileInfo(*chosen).absoluteFilePath();
    if (!DefaultExt.isEmpty() && !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + DefaultExt;
    FileName = path;
    return true;
}
