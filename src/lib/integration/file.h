#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <memory>

class QIODevice;

namespace Walmora {
class Pass;
}

namespace Tavimo {
class FilePrivate;

/** A bundle of a traveller's data in one ZIP file: reservations and document meta data
 *  as JSON-LD, wallet passes and documents byte for byte, and the application's own data.
 *  Written in one go (open with Write, add, close) and read in another.
 *
 *  Every identifier, scope and file name becomes part of an entry path; one that could
 *  step out of its directory ("..", ".", "/", "\\", NUL, control characters) is refused:
 *  adding writes nothing and returns false, reading gives an empty result. */
class TAVIMO_EXPORT File
{
public:
    enum OpenMode
    {
        Read = 0,
        Write = 1,
    };
    struct DecodedPassId
    {
        QString passTypeIdentifier;
        QString serialNumber;
    };

    File();
    explicit File(const QString &fileName);
    /** Reads or writes through @p device, which is not owned. */
    explicit File(QIODevice *device);
    File(File &&other) noexcept;
    /** Closes this bundle first, so that a bundle being written is completed. */
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;
    ~File();

    /** Used at the next open, unless a device was given. */
    void setFileName(const QString &fileName);

    /** Opens the bundle, closing the one open before. False on failure (see errorString). */
    bool open(OpenMode mode) const;
    /** The cause of a failed open; empty otherwise. */
    QString errorString() const;
    /** Ends reading, or completes the bundle written. False when writing it out failed. */
    bool close();

    QList<QString> reservations() const;
    QVariant reservation(const QString &id) const;
    /** Stores @p res under a new random identifier. */
    bool addReservation(const QVariant &res);
    bool addReservation(const QString &id, const QVariant &res);

    static QString passId(const Walmora::Pass *pass);
    static QString passId(const QString &passTypeIdentifier, const QString &serialNumber);
    static DecodedPassId decodePassId(QStringView passId);
    QList<QString> passes() const;
    QByteArray passData(const QString &passId) const;
    bool addPass(Walmora::Pass *pass, const QByteArray &rawData);
    bool addPass(const QString &passId, const QByteArray &rawData);

    QList<QString> documents() const;
    QVariant documentInfo(const QString &id) const;
    QByteArray documentData(const QString &id) const;
    static QString normalizeDocumentFileName(const QString &name);
    bool addDocument(const QString &id, const QVariant &docInfo, const QByteArray &docData);

    QList<QString> listCustomData(QStringView scope) const;
    bool hasCustomData(QStringView scope, const QString &id) const;
    QByteArray customData(QStringView scope, const QString &id) const;
    QDateTime customDataFileTime(QStringView scope, const QString &id) const;
    bool addCustomData(
        QStringView scope, const QString &id, const QByteArray &data, const QDateTime &mtime = QDateTime());

private:
    std::unique_ptr<FilePrivate> d;
};
} // namespace Tavimo
