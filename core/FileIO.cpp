#include "core/FileIO.h"

#include "core/Descriptor.h"
#include "core/Exceptions.h"
#include "core/FileWrites.h"
#include "core/NewFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <libintl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The system's own wording for an error, in the language of the user's messages, as the
// system's other programs give it (Qt's own wording differs for a few errors and for folders).
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a pipe or a device is refused, in the language of the system's own reasons: the C
// library's catalogue has the words, translated wherever its reasons are.
QString notARegularFile()
{
    static const char words[] = "not regular file";
    const char *translated = dgettext("libc", words);
    if (std::strcmp(translated, words) == 0)
        return QStringLiteral("Not a regular file");
    QString reason = QString::fromLocal8Bit(translated);
    reason[0] = reason[0].toUpper();
    return reason;
}

// Why an import refuses a file it has found, or an empty text when it can read it. Only a
// regular file is read: a pipe or a device may never end, or never begin.
QString refusalOf(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(info.st_mode))
        return notARegularFile();
    if (info.st_size > maxReadFileSize)
        return systemReason(EFBIG);
    return QString();
}

// Opens for reading the file that `found` (an O_PATH handle) stands for, through /proc, so
// that it is that very file whatever its name stands for by now. Without /proc the name is
// opened again.
int openFound(const Descriptor &found, const QByteArray &name)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(procPath(found.fd()).constData(), flags);
    if (fd >= 0 || errno != ENOENT || procPathsWork())
        return fd;
    return ::open(name.constData(), flags);
}

// The folder a full name is in.
QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    return slash > 0 ? name.left(slash) : QByteArray("/");
}

// The folder a full name is in, as the system resolves it where it is there, so that the
// name a chain of links leads to stays short however its links are written.
QByteArray realFolderOf(const QByteArray &name)
{
    char folder[PATH_MAX];
    return ::realpath(folderOf(name).constData(), folder) ? QByteArray(folder) : folderOf(name);
}

QByteArray inFolder(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Where a file written as `name` lies: the folder and the name in it that `name` leads to,
// following the symbolic links it is, the last one perhaps to nothing yet. `viaOpenFile`: one
// of those links was a process's open file in /proc (/dev/stdout, /proc/self/fd/1).
struct Placement {
    QByteArray folder;
    QByteArray name;
    bool viaOpenFile = false;
    QByteArray whole() const { return inFolder(folder, name); }
};

bool onProc(const QByteArray &folder)
{
    struct statfs fs;
    return ::statfs(folder.constData(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// EFCreateError (for `path`) for a loop of links.
Placement placementOf(QByteArray name, const QString &path)
{
    bool viaOpenFile = false;
    for (int hops = 0; hops <= 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(name.constData(), target, sizeof target);
        if (n < 0) // no link (EINVAL), or nothing of that name
            return {folderOf(name), name.mid(name.lastIndexOf('/') + 1), viaOpenFile};
        if (size_t(n) == sizeof target)
            throw EFCreateError(path, systemReason(ENAMETOOLONG));
        viaOpenFile = viaOpenFile || onProc(folderOf(name));
        const QByteArray link(target, n);
        name = link.startsWith('/') ? link : inFolder(realFolderOf(name), link);
    }
    throw EFCreateError(path, systemReason(ELOOP));
}

bool hasExtendedAttributes(int fd)
{
    return ::flistxattr(fd, nullptr, 0) > 0;
}

// The flags of the file `fd` that its owner may set (chattr: append only, no dump, no access
// time, synchronous, ...), or -1 where its file system keeps none.
long inodeFlags(int fd)
{
    int flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 ? long(flags) & (FS_FL_USER_MODIFIABLE | FS_JOURNAL_DATA_FL | FS_NOCOW_FL) : -1;
}

// Whether the folder `name` keeps every name it has (append only, immutable): a short name
// put there could not be taken away again. Asked of its name, which needs no right to read it.
bool keepsItsNames(const QByteArray &name)
{
    struct statx info{};
    return ::statx(AT_FDCWD, name.constData(), 0, STATX_BASIC_STATS, &info) == 0
        && (info.stx_attributes & info.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE));
}

// Gives the file `fd` the owner, group and mode bits of `old`; false unless it has them all
// now (the system may refuse the owner, or drop the set-group-ID bit without a word).
bool takeOwnerAndMode(int fd, const struct stat &old)
{
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner: changing that clears the set-user-ID and set-group-ID bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0 || ::fstat(fd, &now) != 0)
        return false;
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid && (now.st_mode & 07777) == (old.st_mode & 07777);
}

// Whether what was written to `fd` reached the disk, as far as its file system tells.
bool synced(int fd)
{
    return ::fdatasync(fd) == 0 || (errno != EIO && errno != ENOSPC && errno != EDQUOT);
}

// A new file written as `name` (`path` for the messages). False when something took the name
// before it could be put there.
bool createNew(const QString &path, const QByteArray &name, const QByteArray &contents)
{
    const Placement place = placementOf(name, path);
    NewFile file(place.folder);
    if (!file.isOpen())
        throw EFCreateError(path, systemReason(errno));
    if (!writeAll(file.fd(), contents) || !synced(file.fd()))
        throw EWriteError();
    if (file.linkAs(place.name))
        return true;
    if (errno == EEXIST)
        return false;
    throw EFCreateError(path, systemReason(errno));
}

// Replaces the regular file `info` tells of, open as `name`, with a new one written beside it,
// where that changes nothing of it but its contents. False when it is to be written in place
// instead: it has other names (a hard link, a process's open file named through /proc), or
// attributes or flags a new file would not have; it is mounted on its name from elsewhere; its
// folder refuses a new file or the renaming, or keeps every name; or its owner, group or mode
// cannot be given to the new one.
bool replacedByRename(const QString &path, const QByteArray &name, const Descriptor &target,
                      const struct stat &info, const QByteArray &contents)
{
    if (info.st_nlink != 1 || hasExtendedAttributes(target.fd()))
        return false;
    const Placement place = placementOf(name, path);
    struct stat there, folder;
    if (place.viaOpenFile || ::lstat(place.whole().constData(), &there) != 0 || there.st_dev != info.st_dev
        || there.st_ino != info.st_ino || ::stat(place.folder.constData(), &folder) != 0
        || folder.st_dev != info.st_dev || keepsItsNames(place.folder))
        return false;
    NewFile file(place.folder);
    if (!file.isOpen()) {
        if (errno == EACCES || errno == EPERM)
            return false;
        throw EFCreateError(path, systemReason(errno));
    }
    if (!takeOwnerAndMode(file.fd(), info) || hasExtendedAttributes(file.fd())
        || inodeFlags(file.fd()) != inodeFlags(target.fd()))
        return false;
    if (!writeAll(file.fd(), contents) || !synced(file.fd()))
        throw EWriteError();
    if (file.replace(place.name))
        return true;
    if (errno == EACCES || errno == EPERM || errno == EBUSY)
        return false;
    throw EFCreateError(path, systemReason(errno));
}

} // namespace

QByteArray readWholeFile(const QString &fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const QByteArray name = QFile::encodeName(path);
    // The name is looked up once, into a handle that opens nothing: no device is acted on,
    // no pipe waited for. What it found is looked at, then opened through the handle, so a
    // name given to something else meanwhile changes nothing.
    const Descriptor found(::open(name.constData(), O_PATH | O_CLOEXEC));
    struct stat info;
    if (!found.isOpen() || ::fstat(found.fd(), &info) != 0)
        throw EFOpenError(path, systemReason(errno));
    if (const QString refusal = refusalOf(info); !refusal.isEmpty())
        throw EFOpenError(path, refusal);
    const Descriptor file(openFound(found, name));
    if (!file.isOpen() || ::fstat(file.fd(), &info) != 0)
        throw EFOpenError(path, systemReason(errno));
    if (const QString refusal = refusalOf(info); !refusal.isEmpty())
        throw EFOpenError(path, refusal);
    // Read in one go, one byte more to meet its end. A file that grows meanwhile, or whose
    // size the system does not tell, is read on, but never past the limit.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > maxReadFileSize)
                throw EFOpenError(path, systemReason(EFBIG));
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, maxReadFileSize + 1));
        }
        const ssize_t n = ::read(file.fd(), bytes.data() + used, size_t(bytes.size() - used));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EFOpenError(path, systemReason(errno));
        }
        used += n;
    }
    bytes.truncate(used);
    return bytes;
}

void replaceFile(const QString &fileName, const QByteArray &contents)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const QByteArray name = QFile::encodeName(path);
    // Should something take a new file's name meanwhile, it is an existing file next time.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // An existing file is opened as it is, never created: a folder where others may create
        // files (fs.protected_regular) refuses that for a file the user may write. Without
        // waiting, too: a pipe nobody reads is refused (ENXIO).
        Descriptor target(::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!target.isOpen()) {
            if (errno != ENOENT)
                throw EFCreateError(path, systemReason(errno));
            if (!fitsFileSizeLimit(contents.size()))
                throw EWriteError();
            if (createNew(path, name, contents))
                return;
            continue;
        }
        struct stat info;
        if (::fstat(target.fd(), &info) != 0)
            throw EFCreateError(path, systemReason(errno));
        if (!S_ISREG(info.st_mode)) {
            // A device, or a pipe someone reads: written at the pace it takes, never for good.
            if (!writeToStream(target.fd(), contents, writeStallLimitMs))
                throw EWriteError();
            return;
        }
        if (!fitsFileSizeLimit(contents.size()))
            throw EWriteError();
        if (replacedByRename(path, name, target, info, contents))
            return;
        // Written in place, as the designed program writes every file; room first, so that a
        // full disk leaves the old text whole.
        if (!rewriteInPlace(target.fd(), contents) || !target.close())
            throw EWriteError();
        return;
    }
    throw EFCreateError(path, systemReason(EEXIST));
}
