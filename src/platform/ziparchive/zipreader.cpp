/*
 * Reads ZIP archives from memory through libzip, within limits on entry count, entry size and
 * total bytes. The constructor opens the archive and indexes the entries whose names it accepts;
 * if that fails, no archive is kept and reads come back empty. Lookups go from a name to its
 * position and from there to the libzip index. Successful reads use up a budget shared by the
 * whole object, so an entry that could be read once may be refused later.
 */
#include "zipreader.h"

#include <QHash>
#include <QLoggingCategory>

#include <zip.h>

#include <algorithm>

using namespace ZipArchive;

namespace {
Q_LOGGING_CATEGORY(zipLog, "org.halvex.tavimo", QtWarningMsg)

struct ZipCloser
{
    // Discards rather than closes, since a read-only archive has no changes to write.
    void operator()(zip_t *zip) const { zip_discard(zip); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
} // namespace

struct ZipReader::Private
{
    QByteArray data; // libzip reads this buffer in place, so it lives as long as the archive
    // Declared after data and so destroyed before it, while the buffer still exists.
    std::unique_ptr<zip_t, ZipCloser> zip;
    QStringList names;
    // Skipped entries shift the two apart: if entry 0 is a directory, names[0] can have index 1.
    std::vector<zip_uint64_t> indexes; // of names, same order
    QHash<QString, qsizetype> positions; // in names, of the first entry of each name
    Limits limits;
    // Mutable because read is const but has to lower it.
    mutable qint64 budget = MaximumTotalSize;

    qsizetype position(const QString &name) const { return positions.value(name, -1); }
};

bool ZipReader::maybeZip(const QByteArray &data)
{
    return data.startsWith(QByteArrayView("PK\x03\x04", 4));
}

bool ZipReader::isSafeEntryName(QStringView name)
{
    // Some platforms treat a backslash as a separator, which the split at "/" below would miss.
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0))) {
        return false;
    }
    // "C:" and the like would be absolute elsewhere.
    if (name.size() >= 2 && name[1] == u':') {
        return false;
    }
    // Compares whole parts, so "a..b" passes and "a/../b" does not.
    for (const auto part : name.tokenize(u'/')) {
        if (part == u"..") {
            return false;
        }
    }
    return true;
}

bool ZipReader::isSafePathSegment(QStringView segment)
{
    if (segment.isEmpty() || segment == u"." || segment == u"..") {
        return false;
    }
    for (const auto c : segment) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

// Stricter than isSafeEntryName: "a//b" and "a/./b" pass there but fail here, as do control
// characters and unpaired surrogates.
bool ZipReader::isSafeEntryPath(QStringView path)
{
    if (!isSafeEntryName(path) || !path.isValidUtf16()) {
        return false;
    }
    for (const auto segment : path.tokenize(u'/')) {
        if (!isSafePathSegment(segment)) {
            return false;
        }
    }
    return true;
}

ZipReader::ZipReader(const QByteArray &data)
    : ZipReader(data, Limits {})
{ }

ZipReader::ZipReader(const QByteArray &data, const Limits &limits)
    : d(std::make_unique<Private>())
{
    d->data = data;
    d->limits = limits;
    d->budget = limits.totalSize;
    if (data.isEmpty()) {
        return; // libzip takes no bytes for a new, empty archive
    }
    zip_error_t error;
    zip_error_init(&error);
    // Points into the member copy, not the argument; the 0 tells libzip not to free the buffer.
    auto source = zip_source_buffer_create(d->data.constData(), zip_uint64_t(d->data.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return;
    }
    d->zip.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!d->zip) {
        qCDebug(zipLog) << "Unreadable ZIP archive:" << zip_error_strerror(&error);
        // The archive takes over the source only when opening succeeds, so it is freed here.
        zip_source_free(source);
        zip_error_fini(&error);
        return;
    }
    zip_error_fini(&error);

    const auto count = zip_get_num_entries(d->zip.get(), 0);
    if (count < 0 || count > limits.entryCount) {
        qCDebug(zipLog) << "ZIP archive refused, entry count:" << count;
        d->zip.reset();
        return;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *rawName = zip_get_name(d->zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName) {
            continue;
        }
        const auto name = QString::fromUtf8(rawName);
        if (name.endsWith(u'/') || !isSafeEntryName(name)) {
            continue;
        }
        // Of several entries with one name, the first is the one that gets read, though names
        // lists them all.
        if (!d->positions.contains(name)) {
            d->positions.insert(name, d->names.size());
        }
        d->names.push_back(name);
        d->indexes.push_back(zip_uint64_t(i));
    }
}

ZipReader::~ZipReader() = default;

bool ZipReader::isValid() const
{
    return d->zip != nullptr;
}

QStringList ZipReader::entryNames() const
{
    return d->names;
}

bool ZipReader::contains(const QString &name) const
{
    return d->positions.contains(name);
}

QByteArray ZipReader::read(const QString &name, qint64 maxSize) const
{
    const auto pos = d->position(name);
    if (!d->zip || pos < 0) {
        return {};
    }
    const auto index = d->indexes[size_t(pos)];
    // The tightest of the caller's limit, the limit per entry and what is left of the budget.
    const auto limit = std::min({ maxSize, d->limits.entrySize, d->budget });

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(d->zip.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        return {};
    }
    if (st.size > zip_uint64_t(limit)) {
        qCWarning(zipLog) << "ZIP entry too large:" << quint64(st.size);
        return {};
    }
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(d->zip.get(), index, 0));
    if (!file) {
        return {};
    }
    // The stated size is only a claim: read at most one byte past it to see whether it lied.
    QByteArray out(qsizetype(st.size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    // One call may deliver fewer bytes than asked for, so this goes on until the entry ends or the
    // buffer is full.
    while (filled < out.size()) {
        const auto n = zip_fread(file.get(), out.data() + filled, zip_uint64_t(out.size() - filled));
        if (n < 0) {
            return {};
        }
        if (n == 0) {
            break;
        }
        filled += qsizetype(n);
    }
    // Catches a difference either way: a stated size of 10 makes a buffer of 11, and both 9 and 11
    // bytes are refused.
    if (filled != qsizetype(st.size)) {
        qCWarning(zipLog) << "ZIP entry size differs from its directory entry";
        return {};
    }
    out.truncate(filled);
    d->budget -= filled;
    return out;
}

QDateTime ZipReader::modificationTime(const QString &name) const
{
    const auto pos = d->position(name);
    if (!d->zip || pos < 0) {
        return {};
    }
    const auto index = d->indexes[size_t(pos)];
    // The extended timestamp field (0x5455) holds UTC seconds; the DOS time beside it is local and coarse.
    zip_uint16_t length = 0;
    const auto *field = zip_file_extra_field_get_by_id(d->zip.get(), index, 0x5455, 0, &length, ZIP_FL_CENTRAL);
    if (!field) {
        field = zip_file_extra_field_get_by_id(d->zip.get(), index, 0x5455, 0, &length, ZIP_FL_LOCAL);
    }
    // Needs a flag byte and four bytes of time; bit 0 of the flags says that a modification time
    // is present.
    if (field && length >= 5 && (field[0] & 1)) {
        // Little-endian and signed: the bytes 00 00 01 00 give 65536, and four bytes of FF give
        // -1, one second before 1970.
        const auto seconds
            = qint32(quint32(field[1]) | quint32(field[2]) << 8 | quint32(field[3]) << 16 | quint32(field[4]) << 24);
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(d->zip.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_MTIME)) {
        return {};
    }
    return QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
}
