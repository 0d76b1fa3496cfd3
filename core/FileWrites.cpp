#include "core/FileWrites.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// One write call's share: the system takes at most about 2 GiB at a time.
size_t chunk(qsizetype left)
{
    return size_t(std::min<qsizetype>(left, qsizetype(1) << 30));
}

qint64 monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// While it lives, SIGPIPE is held back from this thread, so that writing to a pipe whose
// reader has gone fails with EPIPE; a SIGPIPE raised meanwhile is taken off before it goes.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
        sigset_t pending;
        sigpending(&pending);
        m_pendingBefore = sigismember(&pending, SIGPIPE) == 1;
    }
    ~PipeSignalHeld()
    {
        const int error = errno;
        sigset_t pending;
        sigpending(&pending);
        if (!m_pendingBefore && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&m_pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
        errno = error;
    }
    PipeSignalHeld(const PipeSignalHeld &) = delete;
    PipeSignalHeld &operator=(const PipeSignalHeld &) = delete;

private:
    sigset_t m_pipe, m_previous;
    bool m_pendingBefore = false;
};

} // namespace

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t n = ::write(fd, data, chunk(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

bool writeToStream(int fd, const QByteArray &bytes, int stallMs)
{
    const PipeSignalHeld held;
    const char *data = bytes.constData();
    qint64 deadline = monotonicMs() + stallMs;
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t n = ::write(fd, data, chunk(left));
        if (n > 0) {
            data += n;
            left -= n;
            deadline = monotonicMs() + stallMs;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        // Full: wait until the other end takes some, or the time is up.
        const qint64 wait = deadline - monotonicMs();
        if (wait <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, int(wait)) < 0 && errno != EINTR)
            return false;
    }
    return true;
}

bool rewriteInPlace(int fd, const QByteArray &bytes)
{
    const off_t size = off_t(bytes.size());
    if (size > 0) {
        int reserved;
        do
            reserved = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
        while (reserved != 0 && errno == EINTR);
        if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
            return false;
    }
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    const bool written = writeAll(fd, bytes);
    const int error = errno;
    const off_t end = written ? size : std::max<off_t>(::lseek(fd, 0, SEEK_CUR), 0);
    // A write that took nothing has changed nothing; one that took some is cut after it.
    if ((written || end > 0) && ::ftruncate(fd, end) != 0)
        return false;
    errno = error;
    return written;
}
