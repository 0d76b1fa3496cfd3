#include "core/FileIO.h"

#include "core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// The system's own wording where Qt has only its own ("file to open is a directory") or none.
QString systemReason(const QFileDevice &file, int error)
{
    const QString reason = file.errorString();
    if (error != 0 || reason.isEmpty() || reason.startsWith(QLatin1String("Unknown error")))
        return qt_error_string(error != 0 ? error : errno);
    return reason;
}

} // namespace

QByteArray ReadWholeFile(const QString &fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QFile file(path);
    if (QFileInfo(path).isDir())
        throw EFOpenError(path, systemReason(file, EISDIR));
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(path, systemReason(file, 0));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(path, systemReason(file, 0));
    return bytes;
}

void ReplaceFile(const QString &fileName, const QByteArray &contents)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const bool existed = QFileInfo::exists(path);
    {
        // Opening in place without cutting it proves the file can be created or written, and
        // gives the system's reason when it cannot (a missing folder, no permission, a folder
        // of that name).
        QFile probe(path);
        if (!probe.open(QIODevice::ReadWrite))
            throw EFCreateError(path, systemReason(probe, QFileInfo(path).isDir() ? EISDIR : 0));
    }
    if (existed && !QFileInfo(path).isFile()) {
        // A device or a pipe cannot be replaced by renaming; it is written in place.
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly))
            throw EFCreateError(path, systemReason(device, 0));
        if (device.write(contents) != contents.size() || !device.flush())
            throw EWriteError();
        return;
    }
    // Written beside the target and renamed over it only once complete.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        if (!existed)
            QFile::remove(path);
        throw EFCreateError(path, systemReason(out, 0));
    }
    if (out.write(contents) != contents.size() || !out.commit()) {
        out.cancelWriting();
        if (!existed)
            QFile::remove(path);
        throw EWriteError();
    }
}
