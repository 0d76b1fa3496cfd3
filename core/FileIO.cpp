#include "core/FileIO.h"

#include "core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's own wording for an error, in the language of the user's messages, as the
// system's other programs give it (Qt's own wording differs for a few errors and for folders).
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor closed on every path.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }
    // Closes it now; false when closing reports an error (a write the system could not
    // complete).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Why an import refuses a file it has found, or an empty text when it can read it. Only a
// regular file is read: a pipe or a device may never end, or never begin.
QString refusalOf(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("Not a regular file");
    if (info.st_size > maxReadFileSize)
        return systemReason(EFBIG);
    return QString();
}

// Writes every byte to `fd`; false when a write fails. A pipe whose reader has gone fails
// the write (EPIPE) instead of ending the program with SIGPIPE: the signal is held back
// while writing and one this write raised is taken off.
bool writeAll(int fd, const QByteArray &bytes)
{
    sigset_t pipeSignal, previous, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigpending(&pending);
    const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    int error = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qsizetype>(left, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        data += n;
        left -= n;
    }
    if (error == EPIPE && !pendingBefore) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error == 0;
}

bool setBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

QByteArray readWholeFile(const QString &fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened, since opening a device can act on it; opened without
    // waiting, and looked at again, should a pipe have taken its place meanwhile.
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        throw EFOpenError(path, systemReason(errno));
    if (const QString refusal = refusalOf(info); !refusal.isEmpty())
        throw EFOpenError(path, refusal);
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0)
        throw EFOpenError(path, systemReason(errno));
    if (::fstat(file.fd(), &info) != 0)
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
    struct stat info;
    const bool existed = ::stat(name.constData(), &info) == 0;
    // Opened for writing, without cutting it and without waiting: this proves the file can
    // be created or written, and gives the system's reason when it cannot (a missing folder,
    // no permission, a folder of that name, a pipe nobody reads).
    Descriptor target(::open(name.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (target.fd() < 0 || ::fstat(target.fd(), &info) != 0)
        throw EFCreateError(path, systemReason(errno));
    if (!S_ISREG(info.st_mode)) {
        // A device, or a pipe someone reads: written in place, at the pace it takes.
        if (!setBlocking(target.fd()) || !writeAll(target.fd(), contents))
            throw EWriteError();
        return;
    }
    // Written beside the target and renamed over it only once complete. Unbuffered, so that
    // a failed write (a full disk) fails write() itself: commit() overlooks an error met
    // while flushing a buffer, and would put an empty file in place of the target.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (out.write(contents) == contents.size() && out.commit())
            return;
        out.cancelWriting();
        if (!existed)
            QFile::remove(path);
        throw EWriteError();
    }
    const int error = errno;
    if (!existed) {
        QFile::remove(path);
        throw EFCreateError(path, systemReason(error));
    }
    // Nothing can be put beside it (a read-only folder), but the file itself may be written:
    // it is cut and written in place, as the designed program writes every file.
    if (::ftruncate(target.fd(), 0) != 0)
        throw EFCreateError(path, systemReason(errno));
    if (!writeAll(target.fd(), contents) || !target.close())
        throw EWriteError();
}
