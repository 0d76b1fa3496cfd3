#include "core/FileIO.h"

#include "core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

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

private:
    int m_fd;
};

} // namespace

QByteArray ReadWholeFile(const QString &fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.fd() < 0)
        throw EFOpenError(path, systemReason(errno));
    struct stat info;
    if (::fstat(file.fd(), &info) != 0)
        throw EFOpenError(path, systemReason(errno));
    if (S_ISDIR(info.st_mode))
        throw EFOpenError(path, systemReason(EISDIR));
    // A regular file is read in one go (one byte more to meet its end); anything else grows
    // as it comes.
    QByteArray bytes(S_ISREG(info.st_mode) ? qsizetype(info.st_size) + 1 : qsizetype(1) << 16,
                     Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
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

void ReplaceFile(const QString &fileName, const QByteArray &contents)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const bool existed = QFileInfo::exists(path);
    {
        // Opening in place without cutting it proves the file can be created or written, and
        // gives the system's reason when it cannot (a missing folder, no permission, a folder
        // of that name).
        const Descriptor probe(
            ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
        if (probe.fd() < 0)
            throw EFCreateError(path, systemReason(errno));
    }
    if (existed && !QFileInfo(path).isFile()) {
        // A device or a pipe cannot be replaced by renaming; it is written in place.
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly))
            throw EFCreateError(path, systemReason(errno));
        if (device.write(contents) != contents.size() || !device.flush())
            throw EWriteError();
        return;
    }
    // Written beside the target and renamed over it only once complete. Unbuffered, so that
    // a failed write (a full disk) fails write() itself: commit() overlooks an error met
    // while flushing a buffer, and would put an empty file in place of the target.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        if (!existed)
            QFile::remove(path);
        throw EFCreateError(path, systemReason(error));
    }
    if (out.write(contents) != contents.size() || !out.commit()) {
        out.cancelWriting();
        if (!existed)
            QFile::remove(path);
        throw EWriteError();
    }
}
