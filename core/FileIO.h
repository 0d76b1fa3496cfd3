#pragma once
// Whole files by name, with the designed error texts. What a file holds is the caller's
// business (see SampleFile.h); these know nothing of dialogs. Neither ever waits on a pipe
// nobody is at the other end of.
#include <QByteArray>
#include <QString>

// The largest file an import reads: 512 MiB. A grid holds 10,000,000 rows, and a row of the
// longest number texts the programs write (22 characters) takes 47 bytes in a pair file, so
// a full grid's file of numbers stays under it; a bigger file could only fill a grid with
// huge texts, several times its size in memory.
constexpr qint64 maxReadFileSize = qint64(512) << 20;

// Every byte of the file. EFOpenError ("Cannot open file "%s". %s", the full path and the
// reason) when it cannot be opened or read: missing, a folder, no permission, an I/O error,
// anything but a regular file (a pipe, a socket, a device), a file larger than
// maxReadFileSize.
QByteArray readWholeFile(const QString &fileName);

// Writes `contents` as the file, creating it or replacing what it held. EFCreateError when
// it cannot be created (a pipe nobody reads included), EWriteError when writing fails (a
// full disk). A regular file is written beside the target and put in its place only once
// whole, so a failure leaves the old file as it was. Where nothing can be created beside it
// (a writable file in a read-only folder) the file is cut and written in place, as is a
// device or a pipe someone reads; a failure there leaves what was written before it.
void replaceFile(const QString &fileName, const QByteArray &contents);
