#pragma once

#include "platformexport.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

class BundorDirectory;

/** An archive read as a whole or written in one go, on a named file or on a device.
 *  The format is the subclass's; this class moves the bytes and keeps the state. */
class TAVIMO_PLATFORM_EXPORT Bundor
{
public:
    /** Larger archives are not read (bytes). */
    static constexpr qint64 MaximumArchiveSize = qint64(1) << 30;

    virtual ~Bundor();
    Bundor(const Bundor &) = delete;
    Bundor &operator=(const Bundor &) = delete;

    /** Reads the archive (QIODevice::ReadOnly) or starts a new one (QIODevice::WriteOnly);
     *  an archive open before is closed first. A device that is not open yet is opened
     *  in that mode and closed again by close(). On a named file, the temporary files
     *  that interrupted writes of it left behind are removed first. */
    bool open(QIODevice::OpenMode mode);
    /** Ends reading, or completes the archive written and stores it on the file (replaced
     *  only when all went well) or the device. False when that failed (see errorString). */
    bool close();
    bool isOpen() const;
    QIODevice::OpenMode mode() const;
    /** The text of the last failure; empty when there was none. */
    QString errorString() const;

    /** The root of the archive read; null unless open for reading. */
    const BundorDirectory *directory() const;
    /** Adds the file @p path ("a/b/c": file c in directory b in directory a) to an archive
     *  open for writing. False when the path is unsafe or the format refused the entry. */
    bool writeFile(const QString &path, const QByteArray &data, quint32 permissions = 0100644,
        const QString &user = QString(), const QString &group = QString(), const QDateTime &accessTime = QDateTime(),
        const QDateTime &modificationTime = QDateTime(), const QDateTime &creationTime = QDateTime());

protected:
    explicit Bundor(const QString &fileName);
    explicit Bundor(QIODevice *device);

    /** Builds the tree under @p root from the whole archive @p data. */
    virtual bool readArchive(const QByteArray &data, BundorDirectory *root) = 0;
    virtual bool beginWriting() = 0;
    virtual bool writeEntry(const QString &path, const QByteArray &data, quint32 permissions, const QString &user,
        const QString &group, const QDateTime &accessTime, const QDateTime &modificationTime,
        const QDateTime &creationTime)
        = 0;
    /** The bytes of the archive written; none on failure. */
    virtual std::optional<QByteArray> finishWriting() = 0;
    /** Drops what readArchive or beginWriting set up. */
    virtual void closeArchive() = 0;

    void setErrorString(const QString &text);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
