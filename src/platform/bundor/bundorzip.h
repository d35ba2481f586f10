#pragma once

#include "bundor.h"

namespace ZipArchive {
class ZipReader;
class ZipWriter;
} // namespace ZipArchive

/** A ZIP archive. Entries whose path could leave the archive (see
 *  ZipArchive::ZipReader::isSafeEntryPath) are neither listed nor written. */
class TAVIMO_PLATFORM_EXPORT BundorZip : public Bundor
{
public:
    /** Archives listing more entries are refused. */
    static constexpr qint64 MaximumEntryCount = 100'000;
    /** No entry is read beyond this (bytes). */
    static constexpr qint64 MaximumEntrySize = 100'000'000;
    /** All reads while the archive is open together stop here (bytes). */
    static constexpr qint64 MaximumTotalSize = 1'000'000'000;

    explicit BundorZip(const QString &fileName);
    explicit BundorZip(QIODevice *device);
    ~BundorZip() override;

protected:
    bool readArchive(const QByteArray &data, BundorDirectory *root) override;
    bool beginWriting() override;
    bool writeEntry(const QString &path, const QByteArray &data, quint32 permissions, const QString &user,
        const QString &group, const QDateTime &accessTime, const QDateTime &modificationTime,
        const QDateTime &creationTime) override;
    std::optional<QByteArray> finishWriting() override;
    void closeArchive() override;

private:
    std::unique_ptr<ZipArchive::ZipReader> m_reader;
    std::unique_ptr<ZipArchive::ZipWriter> m_writer;
};
