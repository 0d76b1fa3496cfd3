#include "core/NewFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// How often a short name is drawn again when it is taken.
constexpr int nameAttempts = 100;

// A short name in `folder` that is nobody's yet, with luck: a dot, "export-" and six letters
// or digits drawn at random.
QByteArray shortName(const QByteArray &folder)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = folder + "/.export-";
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

} // namespace

NewFile::NewFile(const QByteArray &folder) : m_folder(folder)
{
    // A nameless file can only be given a name through /proc.
    if (procPathsWork()) {
        m_file.reset(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (m_file.isOpen() || (errno != EOPNOTSUPP && errno != EISDIR))
            return;
    }
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        const QByteArray name = shortName(folder);
        m_file.reset(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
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
        ::unlink(m_name.constData());
}

bool NewFile::takeShortName()
{
    if (!m_name.isEmpty())
        return true;
    const QByteArray self = procPath(m_file.fd());
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        const QByteArray name = shortName(m_folder);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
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
    if (m_name.isEmpty()) {
        m_placed = ::linkat(AT_FDCWD, procPath(m_file.fd()).constData(), AT_FDCWD, name.constData(),
                            AT_SYMLINK_FOLLOW) == 0;
        return m_placed;
    }
    // Renamed only where nothing has the name; a file system that cannot rename so is given a
    // second link, and the short name taken off.
    if (::renameat2(AT_FDCWD, m_name.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0) {
        m_placed = true;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(m_name.constData(), name.constData()) != 0)
        return false;
    m_placed = true;
    ::unlink(m_name.constData());
    return true;
}

bool NewFile::replace(const QByteArray &name)
{
    if (!takeShortName())
        return false;
    m_placed = ::rename(m_name.constData(), name.constData()) == 0;
    return m_placed;
}
