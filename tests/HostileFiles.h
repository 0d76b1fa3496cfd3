#pragma once
// Hostile places for the file commands' tests, the same whoever runs them. CI runs the tests
// as root, whom permissions do not stop and who may mount file systems; a developer runs
// them as a user, who may not.
// - Unprivileged: while it lives, a process running as root acts as the user nobody, so a
//   file without read permission or a read-only folder stops it as it stops a user.
// - FullFolder: a folder where no write gets through: on a tiny tmpfs filled to the last
//   byte where mounting is allowed, else (a stand-in) an ordinary folder with the process's
//   file size limit at zero while it lives, so that every write to a file fails (EFBIG).
//   Files it is given are written there before it fills. Or, where mounting is allowed, a
//   folder on a tmpfs with room for bytes but none for another file (no free inodes), or a
//   full ext4 or ext2 file system made in an image file (where blocks reserved and not used
//   stay taken, and where none can be reserved); the ext4 one keeps 32 KiB free.
// - writeRepeated: a large file of one repeated pattern, written quickly.
// - makePipe: a named pipe anyone may open.
// - Watchdog: ends the test run when what it guards does not come back, so that a command
//   that hangs on a pipe fails its test instead of stalling the run.
// Qt Core, Qt Test and POSIX only, so the core's tests can use it too.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

// A file or folder anyone may read and write; a folder anyone may read and search.
inline const QFileDevice::Permissions readWriteByAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
inline const QFileDevice::Permissions readAndSearchByAll = QFileDevice::ReadOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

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
    static void openToAll(const QString &folder)
    {
        QFile::setPermissions(folder, readAndSearchByAll | QFileDevice::WriteOwner);
    }

private:
    bool m_active = false;
};

class FullFolder {
public:
    enum Lacking { Bytes, Inodes, BytesOnExt4, BytesOnExt2 };

    // `files`: names within the folder and what each holds. What fills it ("filler") is a
    // file or a folder of empty files in the folder; an ext file system also has its
    // "lost+found".
    explicit FullFolder(const QMap<QString, QByteArray> &files = {}, Lacking lacking = Bytes)
    {
        if (!m_dir.isValid())
            return;
        const QByteArray path = QFile::encodeName(m_dir.path());
        if (lacking == BytesOnExt4 || lacking == BytesOnExt2)
            m_mounted = mountImage(lacking == BytesOnExt4 ? "ext4" : "ext2");
        else
            m_mounted = ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                                lacking == Bytes ? "size=64k,mode=0777" : "size=1m,nr_inodes=32,mode=0777") == 0;
        for (auto f = files.begin(); f != files.end(); ++f) {
            QFile file(m_dir.filePath(f.key()));
            if (!file.open(QIODevice::WriteOnly) || file.write(f.value()) != f.value().size())
                m_filesFailed = true;
        }
        if (m_mounted) {
            if (lacking == Inodes)
                takeInodes();
            else
                fill(lacking == BytesOnExt4 ? 32 << 10 : 0);
            return;
        }
        if (lacking != Bytes)
            return;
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
    // A file system of `type` made in a 4 MiB image, with no blocks kept for root, mounted
    // over the folder, which anyone may write; false when that cannot be done.
    bool mountImage(const char *type)
    {
        const QString image = m_image.filePath(QStringLiteral("disk.img"));
        QFile file(image);
        if (!m_image.isValid() || !file.open(QIODevice::WriteOnly) || !file.resize(4 << 20))
            return false;
        file.close();
        const auto run = [](const QString &program, const QStringList &arguments) {
            QProcess process;
            process.start(program, arguments);
            return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                && process.exitCode() == 0;
        };
        return run(QStringLiteral("mkfs.") + QLatin1String(type), {"-q", "-F", "-m", "0", image})
            && run(QStringLiteral("mount"), {"-o", "loop", image, m_dir.path()})
            && QFile::setPermissions(m_dir.path(), readWriteByAll | readAndSearchByAll);
    }

    // Takes every free block, or on ext4 all but 32 KiB, which a larger reservation starts to
    // take before it fails; creating an empty file still works, as on a full disk.
    void fill(qint64 leave)
    {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        if (leave > 0) {
            struct statvfs fs {};
            if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &fs) != 0)
                return;
            const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
            for (qint64 n = 0; n + block.size() <= free - leave; n += block.size())
                if (filler.write(block) != block.size())
                    break;
            filler.flush();
            ::fsync(filler.handle());
            return;
        }
        while (filler.write(block) == block.size()) {
        }
        while (filler.write(block.constData(), 1) == 1) {
        }
    }

    // Takes every free inode: empty files in a folder of their own.
    void takeInodes()
    {
        const QString filler = m_dir.filePath(QStringLiteral("filler"));
        if (!QDir().mkdir(filler))
            return;
        for (int i = 0;; ++i) {
            QFile file(QDir(filler).filePath(QString::number(i)));
            if (!file.open(QIODevice::WriteOnly))
                break;
        }
    }

    QTemporaryDir m_image; // holds a file system's image, before the folder it is mounted on
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_limited = false;
    bool m_filesFailed = false;
    rlimit m_oldLimit{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

// Writes `size` bytes of `pattern` repeated (the last repetition cut) as the file `path`;
// false when that fails.
inline bool writeRepeated(const QString &path, const QByteArray &pattern, qint64 size)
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

// Writes `bytes` as the file `path`; false when that fails.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Gives the file `existing` the second name `name`; false when that fails.
inline bool hardLink(const QString &existing, const QString &name)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
}

// Makes `path` a named pipe that anyone may read and write; false when that fails.
inline bool makePipe(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mkfifo(name.constData(), 0666) == 0 && ::chmod(name.constData(), 0666) == 0;
}

// While it lives, a thread waits for it to go; should that take longer than `seconds`, the
// process prints what hung, in which test, and ends. A guard against a hang, not a measure of
// time: give it many times what the guarded step ever takes.
class Watchdog {
public:
    explicit Watchdog(const char *what, int seconds = 20)
        : m_what(std::string(what) + " in " + testName()),
          m_thread([this, seconds] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_woken.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) {
                  std::fprintf(stderr, "FAIL!  %s did not come back within %d s\n", m_what.c_str(), seconds);
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_woken.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    static std::string testName()
    {
        const char *function = QTest::currentTestFunction();
        const char *row = QTest::currentDataTag();
        return std::string(function ? function : "?") + "(" + (row ? row : "") + ")";
    }

    const std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_done = false;
    std::thread m_thread; // last, so that it starts once the rest is there
};
