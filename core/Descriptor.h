#pragma once
// A file descriptor of the system's, closed on every path out of the scope that holds it; and
// the way back to the very file a descriptor stands for, through /proc.
#include <QByteArray>

#include <unistd.h>

// The name by which the file open as `fd` can be opened again, or linked, whatever its own
// name stands for by now (none, for a nameless file).
inline QByteArray procPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// Whether procPath() names can be used here: /proc is there.
inline bool procPathsWork()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Takes `fd` in place of the one it held.
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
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
