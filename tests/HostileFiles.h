#pragma once
// Hostile places for the file commands' tests, the same whoever runs them. CI runs the tests
// as root, whom permissions do not stop and who may mount file systems; a developer runs
// them as a user, who may not.
// - Unprivileged: while it lives, a process running as root acts as the user nobody, so a
//   file without read permission or a read-only folder stops it as it stops a user.
// - FullFolder: a folder where no write gets through: on a tiny tmpfs filled to the last
//   byte where mounting is allowed, else (a stand-in) an ordinary folder with the process's
//   file size limit at zero while it lives, so that every write to a file fails (EFBIG).
//   Files it is given are written there before it fills.
// - WriteRepeated: a large file of one repeated pattern, written quickly.
// Qt Core and POSIX only, so the core's tests can use it too.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

class Unprivileged {
public:
    Unprivileged()
    {
        if (geteuid() != 0)
            return;
        const passwd *nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        // The saved user stays root, so the destructor can come back.
        m_active = setegid(gid) == 0 && seteuid(uid) == 0;
    }
    ~Unprivileged()
    {
        if (m_active && seteuid(0) == 0)
            (void)setegid(0);
    }
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

    // A folder for the user the process acts as: readable and searchable by everyone, so
    // that nobody reaches what it holds (QTemporaryDir makes its folders owner-only).
    static void OpenToAll(const QString &folder)
    {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
    }

private:
    bool m_active = false;
};

class FullFolder {
public:
    // `files`: names within the folder and what each holds.
    explicit FullFolder(const QMap<QString, QByteArray> &files = {})
    {
        if (!m_dir.isValid())
            return;
        const QByteArray path = QFile::encodeName(m_dir.path());
        m_mounted = ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            "size=64k,mode=0777") == 0;
        for (auto f = files.begin(); f != files.end(); ++f) {
            QFile file(m_dir.filePath(f.key()));
            if (!file.open(QIODevice::WriteOnly) || file.write(f.value()) != f.value().size())
                m_filesFailed = true;
        }
        if (m_mounted) {
            fill();
            return;
        }
        // The stand-in: no file may grow past zero bytes, and growing one gives an error
        // instead of the signal that would end the process.
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        rlimit none = m_oldLimit;
        none.rlim_cur = 0;
        m_limited = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~FullFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
        if (m_limited) {
            setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, m_oldSignal);
        }
    }
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    // False when neither a full tmpfs nor the stand-in could be had, or a file given failed.
    bool isValid() const { return (m_mounted || m_limited) && !m_filesFailed; }
    // True for a real full file system, false for the stand-in.
    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    // Takes every free block; creating an empty file still works, as on a full disk.
    void fill()
    {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write(block.constData(), 1) == 1) {
        }
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_limited = false;
    bool m_filesFailed = false;
    rlimit m_oldLimit{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

// Writes `size` bytes of `pattern` repeated (the last repetition cut) as the file `path`;
// false when that fails.
inline bool WriteRepeated(const QString &path, const QByteArray &pattern, qint64 size)
{
    QFile file(path);
    if (pattern.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // About a megabyte of whole repetitions, so that chunk follows chunk seamlessly.
    const QByteArray chunk = pattern.repeated(std::max<qsizetype>(1, (1 << 20) / pattern.size()));
    for (qint64 left = size; left > 0;) {
        const qint64 n = std::min<qint64>(left, chunk.size());
        if (file.write(chunk.constData(), n) != n)
            return false;
        left -= n;
    }
    return file.flush();
}
