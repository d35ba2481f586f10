/*
 * Supplies the ZIP format for the archive base class. When reading, the paths of the reader become
 * a tree of directories and files, and each file fetches its content from the reader on demand.
 * When writing, entries go to a writer that yields the whole archive at the end. Reader and writer
 * exist only while the archive is open in their mode.
 */
#include "bundorzip.h"
#include "bundordirectory.h"
#include "bundorfile.h"

#include <ziparchive/zipreader.h>
#include <ziparchive/zipwriter.h>

BundorZip::BundorZip(const QString &fileName)
    : Bundor(fileName)
{ }

BundorZip::BundorZip(QIODevice *device)
    : Bundor(device)
{ }

BundorZip::~BundorZip()
{
    // Also completes and stores an archive still open for writing. In the base destructor the
    // virtual calls would no longer reach this class.
    close();
}

bool BundorZip::readArchive(const QByteArray &data, BundorDirectory *root)
{
    m_reader = std::make_unique<ZipArchive::ZipReader>(
        data, ZipArchive::ZipReader::Limits { MaximumEntryCount, MaximumEntrySize, MaximumTotalSize });
    if (!m_reader->isValid()) {
        setErrorString(QStringLiteral("Invalid ZIP archive"));
        m_reader.reset();
        return false;
    }
    // The file readers below capture this bare pointer, so entries can be read only until
    // closeArchive() frees the reader.
    const auto *reader = m_reader.get();
    for (const auto &path : reader->entryNames()) {
        // Names are taken literally, segment by segment; one that could climb out is left out.
        if (!ZipArchive::ZipReader::isSafeEntryPath(path)) {
            continue;
        }
        const auto segments = path.split(u'/');
        auto *dir = root;
        // Stops before the last segment: "a/b/c.txt" makes or finds a and b, and c.txt becomes the
        // file.
        for (qsizetype i = 0; dir && i + 1 < segments.size(); ++i) {
            dir = dir->subdirectory(segments[i]);
        }
        if (!dir) {
            continue; // a file stands where the path needs a directory
        }
        // A name already present is refused, so of two entries with the same path the first stays.
        dir->addEntry(std::make_unique<BundorFile>(segments.back(), reader->modificationTime(path),
            [reader, path] { return reader->read(path, MaximumEntrySize); }));
    }
    return true;
}

bool BundorZip::beginWriting()
{
    m_writer = std::make_unique<ZipArchive::ZipWriter>();
    // A constructor returns nothing, so the error text shows whether the writer is usable.
    if (!m_writer->errorString().isEmpty()) {
        setErrorString(m_writer->errorString());
        m_writer.reset();
        return false;
    }
    return true;
}

bool BundorZip::writeEntry(const QString &path, const QByteArray &data, quint32 permissions, const QString &,
    const QString &, const QDateTime &, const QDateTime &modificationTime, const QDateTime &)
{
    // ZIP keeps neither owner names nor, in this writer, access and creation times.
    if (!m_writer || !m_writer->add(path, data, permissions, modificationTime)) {
        setErrorString(m_writer ? m_writer->errorString() : QStringLiteral("Archive not open for writing"));
        return false;
    }
    return true;
}

std::optional<QByteArray> BundorZip::finishWriting()
{
    if (!m_writer) {
        return std::nullopt;
    }
    auto data = m_writer->finish();
    if (!data) {
        setErrorString(m_writer->errorString());
    }
    // An empty result tells close() to store nothing.
    return data;
}

void BundorZip::closeArchive()
{
    m_reader.reset();
    m_writer.reset();
}
