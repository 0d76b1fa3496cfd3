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

// How long an export waits on a pipe, terminal or other device that takes no byte: 5 s.
constexpr int writeStallLimitMs = 5000;

// Every byte of the file. EFOpenError ("Cannot open file "%s". %s", the full path and the
// reason) when it cannot be opened or read: missing, a folder, no permission, an I/O error,
// anything but a regular file (a pipe, a socket, a device: "Not a regular file", in the
// language of the system's reasons), a file larger than maxReadFileSize. The name is looked
// up once: what is looked at is what is read, and a pipe or device is never opened.
QByteArray readWholeFile(const QString &fileName);

// Writes `contents` as the file, creating it or replacing what it held. EFCreateError when it
// cannot be created or opened (a pipe nobody reads included), or nothing can be made beside
// it for want of room (no space, no free inodes, a quota); EWriteError when writing fails (a
// full disk), the text is larger than the process's file size limit, or a pipe or device
// takes nothing for writeStallLimitMs.
// - A new file is written nameless beside its name and takes it only once whole; a name that
//   is a link pointing to nothing yet gets the file where the link points, the link kept.
// - An existing regular file, or the one a link leads to, is replaced by a file written beside
//   it only where that changes nothing of it but its contents: one name, no extended
//   attributes or inode flags, the same owner, group and mode bits. Otherwise (more names,
//   a process's open file named through /proc, a file mounted on its name, another owner, a
//   folder that refuses a new file or the renaming) it is written in place, once there is
//   sure to be room. Want of room leaves the old text whole, and nothing beside
//   it; an in-place write that fails once begun (an I/O error) leaves what it wrote.
// - A pipe someone reads, a terminal or a device is written at the pace it takes.
void replaceFile(const QString &fileName, const QByteArray &contents);
