#pragma once
// Whole files by name, with the designed error texts. What a file holds is the caller's
// business (see SampleFile.h); these know nothing of dialogs.
#include <QByteArray>
#include <QString>

// Every byte of the file. EFOpenError ("Cannot open file "%s". %s", the full path and the
// system's reason) when it cannot be opened or read: missing, a folder, no permission, an
// I/O error.
QByteArray ReadWholeFile(const QString &fileName);

// Writes `contents` as the file, creating it or replacing what it held. EFCreateError when
// it cannot be created, EWriteError when writing fails (a full disk). An existing file is
// replaced only once the new contents are written whole, so a failure leaves it as it was.
void ReplaceFile(const QString &fileName, const QByteArray &contents);
