#include "core/NewFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How often a short name is drawn again when it is taken.
constexpr int nameAttempts = 100;

// A short name that is nobody's yet, with luck: a dot, "export-" and six letters or digits
// drawn at random.
QByteArray shortName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = ".export-";
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

} // namespace

NewFile::NewFile(const QByteArray &folder)
    : m_folder(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
    if (!m_folder.isOpen())
        return;
    // A nameless file can only be given a name through /proc.
    if (procPathsWork()) {
        m_file.reset(::openat(m_folder.fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (m_file.isOpen() || (errno != EOPNOTSUPP && errno != EISDIR))
            return;
    }
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        const QByteArray name = shortName();
        m_file.reset(::openat(m_folder.fd(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (m_file.isOpen()) {
            m_name = name;
            return;
        }
        if (errno != EEXIST)
            return;
    }
}

NewFile::~NewFile()
{
    if (!m_placed && !m_name.isEmpty())
        ::unlinkat(m_folder.fd(), m_name.constData(), 0);
}

bool NewFile::takeShortName()
{
    if (!m_name.isEmpty())
        return true;
    const QByteArray self = procPath(m_file.fd());
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        const QByteArray name = shortName();
        if (::linkat(AT_FDCWD, self.constData(), m_folder.fd(), name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool NewFile::linkAs(const QByteArray &name)
{
    const int folder = m_folder.fd();
    if (m_name.isEmpty()) {
        m_placed = ::linkat(AT_FDCWD, procPath(m_file.fd()).constData(), folder, name.constData(),
                            AT_SYMLINK_FOLLOW) == 0;
        return m_placed;
    }
    // Renamed only where nothing has the name. A file system that cannot rename so is given a
    // second link and the short name taken off; one without links either (some FUSE file
    // systems) is renamed plainly where nothing has the name now.
    if (::renameat2(folder, m_name.constData(), folder, name.constData(), RENAME_NOREPLACE) == 0) {
        m_placed = true;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::linkat(folder, m_name.constData(), folder, name.constData(), 0) == 0) {
        m_placed = true;
        ::unlinkat(folder, m_name.constData(), 0);
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    struct stat there;
    if (::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    m_placed = ::renameat(folder, m_name.constData(), folder, name.constData()) == 0;
    return m_placed;
}

bool NewFile::replace(const QByteArray &name)
{
    if (!takeShortName())
        return false;
    m_placed = ::renameat(m_folder.fd(), m_name.constData(), m_folder.fd(), name.constData()) == 0;
    return m_placed;
}
