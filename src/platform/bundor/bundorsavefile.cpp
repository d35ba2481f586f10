/*
 * Replaces a file through a temporary one in the same folder. open() creates it, unnamed if
 * possible and otherwise under a random name; commit() writes and syncs the bytes, names the file
 * if needed and renames it over the target. The descriptor and the temporary name record what is
 * still pending, and the destructor releases just that. An object serves one open() followed by
 * one commit().
 */
#include "bundorsavefile_p.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr QStringView TemporaryInfix = u".tmp-";
constexpr qsizetype RandomLength = 6;
constexpr int NameAttempts = 16;

// Written through a symbolic link, not over it, as editors do.
QString resolvedTarget(const QString &fileName)
{
    QFileInfo info(fileName);
    // The limit ends the walk when links point at each other in a circle.
    for (int depth = 0; depth < 32 && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

QString temporaryPath(const QString &target)
{
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QFileInfo info(target);
    QString name = u'.' + info.fileName() + TemporaryInfix;
    for (qsizetype i = 0; i < RandomLength; ++i) {
        // sizeof also counts the closing zero byte: 63 - 1 leaves 62 characters, so the index runs
        // from 0 to 61.
        name += QLatin1Char(Alphabet[QRandomGenerator::global()->bounded(int(sizeof(Alphabet) - 1))]);
    }
    // The same folder is needed because a rename cannot move a file to another file system.
    return info.absolutePath() + u'/' + name;
}

// Exactly the names temporaryPath() makes for the file @p fileName, nothing else.
bool isTemporaryName(QStringView fileName, QStringView name)
{
    // For "a.zip" a match looks like ".a.zip.tmp-Ab3xY9": 1 + 5 + 5 + 6 = 17 characters. Testing
    // the length first keeps the later slices in range.
    if (name.size() != 1 + fileName.size() + TemporaryInfix.size() + RandomLength || !name.startsWith(u'.')
        || !name.mid(1).startsWith(fileName) || !name.mid(1 + fileName.size()).startsWith(TemporaryInfix)) {
        return false;
    }
    const auto random = name.last(RandomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}
} // namespace

BundorSaveFile::BundorSaveFile(const QString &fileName)
    : m_target(resolvedTarget(fileName))
{ }

BundorSaveFile::~BundorSaveFile()
{
    // For a file still without a name, closing the descriptor is enough to make it vanish.
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
    }
}

bool BundorSaveFile::open()
{
#ifdef O_TMPFILE
    // An unnamed file can only be named later through /proc.
    if (::access("/proc/self/fd", F_OK) == 0) {
        const auto folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
        // Failure here is no error: m_fd stays negative and the loop below tries a named file
        // instead.
        m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    }
#endif
    for (int attempt = 0; m_fd < 0 && attempt < NameAttempts; ++attempt) {
        const auto path = temporaryPath(m_target);
        // O_EXCL refuses a name already in use, so no existing file is overwritten. Only that case
        // is worth another random name; other errors end the loop.
        m_fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = path;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (m_fd < 0) {
        return fail("Cannot create a file beside %1");
    }
    // The new file keeps the access rights of the one it replaces.
    struct stat old;
    // When there is no old file, the new one keeps 0666 less the process's umask.
    if (::stat(QFile::encodeName(m_target).constData(), &old) == 0) {
        ::fchmod(m_fd, old.st_mode & 07777);
    }
    return true;
}

bool BundorSaveFile::nameTemporary()
{
    // This path is a link to the open file; AT_SYMLINK_FOLLOW makes linkat name the file itself
    // rather than the link.
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const auto path = temporaryPath(m_target);
        if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_FOLLOW)
            == 0) {
            m_temporary = path;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return false;
}

bool BundorSaveFile::commit(const QByteArray &data)
{
    const char *next = data.constData();
    auto left = qint64(data.size());
    while (left > 0) {
        // One call may take fewer bytes than asked: if 60 of 100 are written, the next round
        // offers the other 40. An interrupted call wrote nothing and is repeated.
        const auto written = ::write(m_fd, next, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("Cannot write %1");
        }
        next += written;
        left -= written;
    }
    // The bytes reach the disk before the name does, or a power loss could leave
    // an empty file under it.
    if (::fsync(m_fd) != 0) {
        return fail("Cannot write %1");
    }
    if (m_temporary.isEmpty() && !nameTemporary()) {
        return fail("Cannot create a file beside %1");
    }
    ::close(m_fd);
    // Keeps the destructor from closing the number again, which by then may belong to another
    // file.
    m_fd = -1;
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        return fail("Cannot replace %1");
    }
    // The temporary name is gone after the rename, so the destructor has nothing to unlink.
    m_temporary.clear();

    // The rename is an entry of the folder: only its sync keeps it over a power loss.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

QString BundorSaveFile::errorString() const
{
    return m_error;
}

bool BundorSaveFile::fail(const char *what)
{
    // Saved first, because building the text may itself change errno.
    const int error = errno;
    m_error = QString::fromLatin1(what).arg(m_target) + QStringLiteral(": ") + qt_error_string(error);
    return false;
}

void BundorSaveFile::removeStale(const QString &fileName)
{
    if (fileName.isEmpty()) {
        return;
    }
    const QFileInfo target(resolvedTarget(fileName));
    const auto name = target.fileName();
    // Hidden is needed since the temporary names start with a dot. Subfolders are not entered.
    QDirIterator it(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        if (isTemporaryName(name, it.fileName())) {
            QFile::remove(it.filePath());
        }
    }
}
