#pragma once

#include "platformexport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace ZipArchive {

/** Reads entries of a ZIP archive held in memory. Hostile archives are expected:
 *  the entry count and the size of every entry read are capped, and entry names
 *  that would leave the archive's folder are not offered. */
class TAVIMO_PLATFORM_EXPORT ZipReader
{
public:
    /** Archives listing more entries are refused as a whole. */
    static constexpr qint64 MaximumEntryCount = 1000;
    /** No entry is inflated beyond this, whatever size it claims (bytes). */
    static constexpr qint64 MaximumEntrySize = 10'000'000;
    /** Reads of one archive together stop here, against many entries of the largest size (bytes). */
    static constexpr qint64 MaximumTotalSize = 50'000'000;

    /** Caps for archives whose users need other bounds than a wallet pass. */
    struct Limits
    {
        qint64 entryCount = MaximumEntryCount;
        qint64 entrySize = MaximumEntrySize;
        qint64 totalSize = MaximumTotalSize;
    };

    /** Whether @p data starts with a ZIP local file header. */
    static bool maybeZip(const QByteArray &data);

    explicit ZipReader(const QByteArray &data);
    ZipReader(const QByteArray &data, const Limits &limits);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    /** The archive's directory was read and is within the limits. */
    bool isValid() const;
    /** The names of the file entries that are safe to use, in archive order. */
    QStringList entryNames() const;
    bool contains(const QString &name) const;
    /** The bytes of entry @p name, at most @p maxSize of them; empty when the entry is
     *  absent, unreadable, larger than that or over the archive's total budget. */
    QByteArray read(const QString &name, qint64 maxSize = MaximumEntrySize) const;
    /** When entry @p name was last modified; invalid when absent or not recorded. */
    QDateTime modificationTime(const QString &name) const;

    /** Whether @p name stays inside the archive: relative, no ".." component, no backslash or NUL. */
    static bool isSafeEntryName(QStringView name);
    /** Stricter than isSafeEntryName, for paths this library builds or files by their segments:
     *  every "/"-separated segment is non-empty, not "." or "..", and holds no backslash,
     *  NUL or other control character; the text is valid UTF-16. */
    static bool isSafeEntryPath(QStringView path);
    /** One segment of such a path. */
    static bool isSafePathSegment(QStringView segment);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
} // namespace ZipArchive
