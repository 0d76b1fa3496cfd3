#include "core/FileWrites.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// The blocks of `blockSize` bytes a file of `size` bytes takes where its blocks are mapped
// block by block (ext2, ext3): its data, and the blocks that index them beyond the first 12,
// singly, doubly and triply.
qint64 mappedBlocks(qint64 size, qint64 blockSize)
{
    const auto ceilDiv = [](qint64 a, qint64 b) { return (a + b - 1) / b; };
    const qint64 perBlock = blockSize / 4;
    const qint64 data = ceilDiv(size, blockSize);
    qint64 rest = data - 12;
    qint64 index = 0;
    // Singly indirect: one block of pointers.
    if (rest > 0) {
        index += 1;
        rest -= perBlock;
    }
    // Doubly: a top block, and a block of pointers for each perBlock data blocks.
    if (rest > 0) {
        const qint64 here = std::min(rest, perBlock * perBlock);
        index += 1 + ceilDiv(here, perBlock);
        rest -= here;
    }
    // Triply: a top block, one for each perBlock² data blocks, and one for each perBlock.
    if (rest > 0)
        index += 1 + ceilDiv(rest, perBlock * perBlock) + ceilDiv(rest, perBlock);
    return data + index;
}

// Whether the file `fd` (`info`) has room on its file system to be made `size` bytes long:
// reserved where the file system can reserve, else counted against the free space it tells
// of. A file system that tells no size (ramfs) is written as it comes. False (errno telling
// why) leaves the file as it was, and the file system's free space too.
bool hasRoomFor(int fd, const struct stat &info, off_t size)
{
    if (size == 0)
        return true;
    int reserved;
    do
        reserved = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
    while (reserved != 0 && errno == EINTR);
    if (reserved == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        // A reservation that failed half-way may hold blocks past the file's end (ext4 keeps
        // them): given back. Only then, as cutting a file shared with another (a reflink)
        // to its own size can cost a block.
        const int error = errno;
        struct stat now;
        if (::fstat(fd, &now) == 0 && now.st_blocks > info.st_blocks)
            (void)::ftruncate(fd, info.st_size);
        errno = error;
        return false;
    }
    // Nothing reserved: the free space the file system tells of, all of it, blocks kept for
    // the system too (the process may be entitled to them, and a refusal it could have done
    // without would be worse than writing).
    struct statvfs fs{};
    if (::fstatvfs(fd, &fs) != 0 || fs.f_blocks == 0 || fs.f_frsize == 0)
        return true;
    const qint64 blockSize = qint64(fs.f_frsize);
    const qint64 held = qint64(info.st_blocks) * 512 / blockSize;
    if (mappedBlocks(size, blockSize) > held + qint64(fs.f_bfree)) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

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
    // A pipe's reader frees room for the writer only a page at a time; the bytes it has read
    // of a page show sooner, in what the pipe holds unread, and count as taken too.
    struct stat info;
    const bool pipe = ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode);
    int unread = 0;
    const auto readerTook = [&] {
        int now = 0;
        if (!pipe || ::ioctl(fd, FIONREAD, &now) != 0)
            return false;
        const bool took = now < unread;
        unread = now;
        return took;
    };
    const char *data = bytes.constData();
    qint64 deadline = monotonicMs() + stallMs;
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t n = ::write(fd, data, chunk(left));
        if (n > 0) {
            data += n;
            left -= n;
            readerTook();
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
        // Full: wait until the other end takes some, or the time is up; a pipe is looked at
        // every tenth of a second meanwhile.
        const qint64 wait = deadline - monotonicMs();
        if (wait <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, int(pipe ? std::min<qint64>(wait, 100) : wait)) < 0 && errno != EINTR)
            return false;
        if (readerTook())
            deadline = monotonicMs() + stallMs;
    }
    return true;
}

bool rewriteInPlace(int fd, const QByteArray &bytes)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !hasRoomFor(fd, info, off_t(bytes.size())))
        return false;
    // Cut, then written from its start: a write that fails, or a program killed meanwhile,
    // leaves a beginning of the new text, never new text joined to the rest of the old.
    return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes);
}

bool fitsFileSizeLimit(qint64 size)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || rlim_t(size) <= limit.rlim_cur)
        return true;
    errno = EFBIG;
    return false;
}
