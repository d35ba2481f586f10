#include "engine/mimetypesniffer_p.h"

#include <QByteArrayView>
#include <QMimeDatabase>

#include <algorithm>
#include <atomic>
#include <iterator>

using namespace Tavimo;
using namespace Tavimo::Internal;

namespace {
// The types that the factory chooses a processor by and that the MIME database
// can name, with the file name endings and leading bytes it names them by
// (shared-mime-info). No other type has a pattern for these endings, so a name
// with one of them gets that type whatever the data.
struct Suffix
{
    QLatin1StringView suffix;
    QLatin1StringView mimeType;
};
constexpr Suffix suffixes[] = {
    { QLatin1StringView(".pdf"), QLatin1StringView("application/pdf") },
    { QLatin1StringView(".pkpass"), QLatin1StringView("application/vnd.apple.pkpass") },
    { QLatin1StringView(".png"), QLatin1StringView("image/png") },
    { QLatin1StringView(".jpg"), QLatin1StringView("image/jpeg") },
    { QLatin1StringView(".jpeg"), QLatin1StringView("image/jpeg") },
    { QLatin1StringView(".jpe"), QLatin1StringView("image/jpeg") },
    { QLatin1StringView(".gif"), QLatin1StringView("image/gif") },
    { QLatin1StringView(".ics"), QLatin1StringView("text/calendar") },
    { QLatin1StringView(".vcs"), QLatin1StringView("text/calendar") },
};

struct Magic
{
    QByteArrayView prefix;
    QLatin1StringView mimeType;
};
constexpr Magic magics[] = {
    { QByteArrayView("%PDF-"), QLatin1StringView("application/pdf") },
    { QByteArrayView("\x89PNG"), QLatin1StringView("image/png") },
    { QByteArrayView("\xFF\xD8"), QLatin1StringView("image/jpeg") },
    { QByteArrayView("GIF8"), QLatin1StringView("image/gif") },
    { QByteArrayView("BEGIN:VCALENDAR"), QLatin1StringView("text/calendar") },
    { QByteArrayView("begin:vcalendar"), QLatin1StringView("text/calendar") },
};

// The database also looks for "%PDF-" anywhere in the first 1024 bytes.
constexpr qsizetype PdfMagicRange = 1024 + 5;

// Name patterns that do not start with "*.": with one of these the database
// weighs two candidates and may look at the data after all.
constexpr QLatin1StringView namePrefixes[] = {
    QLatin1StringView("README"),
    QLatin1StringView("Makefile."),
    QLatin1StringView("SConscript."),
};

// A zip archive whose first entry is "pass.json".
bool isPkPassArchive(const QByteArray &data)
{
    return data.startsWith("PK\x03\x04") && data.size() >= 39
        && QByteArrayView(data).sliced(30, 9) == QByteArrayView("pass.json");
}

bool hasPdfMagic(const QByteArray &data)
{
    return QByteArrayView(data).first(std::min(data.size(), PdfMagicRange)).indexOf(QByteArrayView("%PDF-")) >= 0;
}

QStringView baseName(QStringView fileName)
{
    return fileName.mid(fileName.lastIndexOf(u'/') + 1);
}

bool hasAmbiguousName(QStringView name)
{
    return std::any_of(std::begin(namePrefixes), std::end(namePrefixes),
        [name](QLatin1StringView prefix) { return name.startsWith(prefix, Qt::CaseInsensitive); });
}

QLatin1StringView typeBySuffix(QStringView name)
{
    for (const auto &s : suffixes) {
        if (name.endsWith(s.suffix, Qt::CaseInsensitive)) {
            return s.mimeType;
        }
    }
    return {};
}

QLatin1StringView typeByMagic(const QByteArray &data)
{
    if (isPkPassArchive(data)) {
        return QLatin1StringView("application/vnd.apple.pkpass");
    }
    for (const auto &m : magics) {
        if (data.startsWith(m.prefix)) {
            return m.mimeType;
        }
    }
    return {};
}

const QMimeDatabase &database()
{
    static const QMimeDatabase db;
    return db;
}

// Set once a processor is registered for a type or alias the database knows:
// then any answer of the database may choose a processor.
std::atomic<bool> s_databaseTypesRegistered = false;

// Types of processors without a sniffing rule above; a database that knows them
// has to be asked every time.
bool databaseKnowsUnsniffedTypes()
{
    static const bool knows = database().mimeTypeForName(QStringLiteral("application/vnd.apple.pkpasses")).isValid()
        || database().mimeTypeForName(QStringLiteral("application/x-plist")).isValid();
    return knows;
}
} // namespace

QString MimeTypeSniffer::quickMimeType(const QByteArray &data, QStringView fileName)
{
    if (!fileName.isEmpty()) {
        const auto name = baseName(fileName);
        return hasAmbiguousName(name) ? QString() : QString(typeBySuffix(name));
    }
    const auto type = typeByMagic(data);
    // Text that also carries "%PDF-" early on could be taken for a PDF file.
    if (type.isEmpty() || (type != QLatin1StringView("application/pdf") && hasPdfMagic(data))) {
        return {};
    }
    return type;
}

bool MimeTypeSniffer::needsDatabase(const QByteArray &data, QStringView fileName)
{
    if (s_databaseTypesRegistered.load(std::memory_order_relaxed) || databaseKnowsUnsniffedTypes()) {
        return true;
    }
    if (!fileName.isEmpty() && !typeBySuffix(baseName(fileName)).isEmpty()) {
        return true;
    }
    return hasPdfMagic(data) || !typeByMagic(data).isEmpty();
}

QString MimeTypeSniffer::databaseMimeType(const QByteArray &data, QStringView fileName)
{
    if (fileName.isEmpty()) {
        return database().mimeTypeForData(data).name();
    }
    return database().mimeTypeForFileNameAndData(fileName.toString(), data).name();
}

QString MimeTypeSniffer::detectMimeType(const QByteArray &data, QStringView fileName)
{
    auto type = quickMimeType(data, fileName);
    if (type.isEmpty() && needsDatabase(data, fileName)) {
        type = databaseMimeType(data, fileName);
    }
    return type;
}

void MimeTypeSniffer::noteRegisteredTypes(QStringView mimeType, std::initializer_list<QStringView> aliases)
{
    bool known = database().mimeTypeForName(mimeType.toString()).isValid();
    for (const auto alias : aliases) {
        known = known || database().mimeTypeForName(alias.toString()).isValid();
    }
    if (known) {
        s_databaseTypesRegistered.store(true, std::memory_order_relaxed);
    }
}
