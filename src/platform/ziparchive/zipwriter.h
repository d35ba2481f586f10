#pragma once

#include "platformexport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace ZipArchive {

/** Builds a ZIP archive in memory. Only paths that ZipReader::isSafeEntryPath accepts are
 *  stored, so that what this writes reads back under the same names. */
class TAVIMO_PLATFORM_EXPORT ZipWriter
{
public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    /** Adds (or replaces) the deflated file @p path. @p permissions are Unix mode bits;
     *  an invalid @p modificationTime leaves the time of the call. False when the path is
     *  unsafe or the archive refused the entry; nothing is added then. */
    bool add(const QString &path, const QByteArray &data, quint32 permissions, const QDateTime &modificationTime);
    /** The complete archive; empty when it could not be written (see errorString).
     *  The writer takes no entries afterwards. */
    std::optional<QByteArray> finish();
    QString errorString() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
} // namespace ZipArchive
