/*
 * Reads and writes a zip bundle that keeps reservations, passes, documents and custom data in
 * separate top-level directories. open() creates the archive on the device or file name chosen
 * before; the readers then look entries up in its directory tree and give an empty result when
 * there is no open archive. The add methods build an entry path from checked names and hand it to
 * one write helper, which needs an archive opened for writing. Closing, reopening, assigning over
 * the object and destroying it each finish the archive, but only close() returns whether that
 * worked.
 */
#include "integration/file.h"
#include "engine/logging.h"
#include "jsonld/jsonlddocument.h"
#include "model/creativework.h"

#include <bundor/bundordirectory.h>
#include <bundor/bundorfile.h>
#include <bundor/bundorzip.h>
#include <walmora/pass.h>
#include <ziparchive/zipreader.h>

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// A regular file, readable by all and writable by its owner.
constexpr quint32 EntryPermissions = 0100644;

bool isSafeName(QStringView name)
{
    // An unpaired surrogate has no UTF-8 form and would be replaced on conversion, so such a name
    // could not be found again under its own id.
    return ZipArchive::ZipReader::isSafePathSegment(name) && name.isValidUtf16();
}

// A pass id is the pass type identifier and the encoded serial, each one path segment.
bool isSafePassId(QStringView id)
{
    const auto slash = id.lastIndexOf(u'/');
    // lastIndexOf() gives -1 without a slash and 0 for a leading one, so this also refuses an id
    // with no type identifier.
    return slash > 0 && isSafeName(id.left(slash)) && isSafeName(id.mid(slash + 1));
}

QByteArray indentedJson(const QVariant &value)
{
    return QJsonDocument(JsonLdDocument::toJson(value)).toJson(QJsonDocument::Indented);
}
} // namespace

namespace Tavimo {
// The state behind a File. The archive is null before the first open() and after closeArchive(),
// but stays set and not open after a failed open(), since errorString() reads the reason from it.
class FilePrivate
{
public:
    QString fileName;
    // Not owned. It has to outlive the archive, which may be closed as late as in the destructor
    // of File.
    QIODevice *device = nullptr;
    std::unique_ptr<Bundor> archive;

    const BundorDirectory *root() const { return archive && archive->isOpen() ? archive->directory() : nullptr; }
    const BundorDirectory *directory(QStringView path) const
    {
        const auto r = root();
        // The cast gives null both for a missing entry and for a plain file at that path, so
        // callers have one case to test.
        return r ? dynamic_cast<const BundorDirectory *>(r->entry(path)) : nullptr;
    }
    bool closeArchive()
    {
        // Nothing to close counts as success, so closing twice returns true the second time.
        if (!archive) {
            return true;
        }
        const bool ok = archive->close();
        if (!ok) {
            qCWarning(logCategory) << "Writing the bundle failed:" << archive->errorString() << fileName;
        }
        // The archive goes even when closing failed, and its error text with it. The warning above
        // must therefore come first, and File::errorString() is empty afterwards.
        archive.reset();
        return ok;
    }
    bool write(const QString &path, const QByteArray &data, const QDateTime &mtime = QDateTime())
    {
        // Refuses an archive that was opened for reading as well as one that was never opened or
        // failed to open.
        if (!archive || !archive->isOpen() || archive->mode() != QIODevice::WriteOnly) {
            return false;
        }
        if (!archive->writeFile(path, data, EntryPermissions, QString(), QString(), QDateTime(), mtime, QDateTime())) {
            qCWarning(logCategory) << "Adding to the bundle failed:" << archive->errorString();
            return false;
        }
        return true;
    }
    QVariant readJsonLd(const QString &dirPath, const QString &fileName, const char *notFound, const char *notSingular,
        const QString &id) const;
};
} // namespace Tavimo

static bool refuseUnsafe(bool safe)
{
    // Returns the opposite of its argument: true tells the caller to give up. The add methods use
    // it to leave a warning, while reservation() and passData() test the name directly and return
    // empty without one.
    if (!safe) {
        qCWarning(logCategory) << "Refusing an unsafe bundle entry name";
    }
    return !safe;
}

File::File()
    : d(std::make_unique<FilePrivate>())
{ }

File::File(const QString &fileName)
    : File()
{
    d->fileName = fileName;
}

File::File(QIODevice *device)
    : File()
{
    d->device = device;
}

// Leaves the source with a null d, which is why the methods test d before they use it.
File::File(File &&other) noexcept = default;

File &File::operator=(File &&other) noexcept
{
    // Without this test, assigning an object to itself would close its open archive.
    if (this != &other) {
        if (d) {
            d->closeArchive();
        }
        d = std::move(other.d);
    }
    return *this;
}

File::~File()
{
    // A failure can only be logged here; a writer that has to know the outcome calls close()
    // first.
    if (d) {
        d->closeArchive();
    }
}

void File::setFileName(const QString &fileName)
{
    if (d) {
        // Takes effect at the next open(); an archive that is already open keeps its file.
        d->fileName = fileName;
    }
}

bool File::open(File::OpenMode mode) const
{
    if (!d) {
        return false;
    }
    // A bundle still being written is completed before its archive goes.
    d->closeArchive();
    // A device given at construction wins over a file name, even one set later.
    if (d->device) {
        d->archive = std::make_unique<BundorZip>(d->device);
    } else {
        d->archive = std::make_unique<BundorZip>(d->fileName);
    }
    if (!d->archive->open(mode == Write ? QIODevice::WriteOnly : QIODevice::ReadOnly)) {
        qCWarning(logCategory) << d->archive->errorString() << d->fileName;
        return false;
    }
    return true;
}

QString File::errorString() const
{
    // Covers a failed open() only. While the archive is open the result is empty, even after a
    // failed write, whose reason goes to the log.
    if (d && d->archive && !d->archive->isOpen()) {
        return d->archive->errorString();
    }
    return {};
}

bool File::close()
{
    return d ? d->closeArchive() : true;
}

QList<QString> File::reservations() const
{
    QList<QString> ids;
    if (!d) {
        return ids;
    }
    if (const auto dir = d->directory(u"reservations")) {
        for (const auto &name : dir->entries()) {
            if (name.endsWith(".json"_L1)) {
                // Drops the five characters of ".json", so "abc.json" is listed as "abc", the id
                // that reservation() takes.
                ids.push_back(name.chopped(5));
            }
        }
    }
    return ids;
}

QVariant FilePrivate::readJsonLd(
    const QString &dirPath, const QString &name, const char *notFound, const char *notSingular, const QString &id) const
{
    const auto dir = directory(dirPath);
    if (!dir) {
        return {};
    }
    const auto file = dir->file(name);
    if (!file) {
        qCDebug(logCategory) << notFound << id;
        return {};
    }
    const auto doc = QJsonDocument::fromJson(file->data());
    // An array must decode to exactly one value, while a plain object is converted directly.
    // Malformed JSON gives a document that is neither and ends in the empty result below.
    if (doc.isArray()) {
        const auto values = JsonLdDocument::fromJson(doc.array());
        if (values.size() == 1) {
            return values.front();
        }
        qCWarning(logCategory) << notSingular << id << "contains" << values.size() << "elements!";
        return {};
    }
    if (doc.isObject()) {
        return JsonLdDocument::fromJsonSingular(doc.object());
    }
    return {};
}

QVariant File::reservation(const QString &id) const
{
    if (!d || !isSafeName(id)) {
        return {};
    }
    return d->readJsonLd(u"reservations"_s, id + ".json"_L1, "reservation not found", "reservation file for", id);
}

bool File::addReservation(const QVariant &res)
{
    // The generated id is not returned. A caller that needs it passes its own to the other
    // overload.
    return addReservation(QUuid::createUuid().toString(QUuid::WithoutBraces), res);
}

bool File::addReservation(const QString &id, const QVariant &res)
{
    if (!d || refuseUnsafe(isSafeName(id))) {
        return false;
    }
    return d->write("reservations/"_L1 + id + ".json"_L1, indentedJson(res));
}

QString File::passId(const Walmora::Pass *pass)
{
    // The pass must not be null here; addPass() tests it before calling.
    return passId(pass->passTypeIdentifier(), pass->serialNumber());
}

QString File::passId(const QString &passTypeIdentifier, const QString &serialNumber)
{
    // The empty id returned here has no slash, so isSafePassId() refuses it and addPass() returns
    // false. With both parts set, "pass.example" and serial "abc" give "pass.example/YWJj".
    if (passTypeIdentifier.isEmpty() || serialNumber.isEmpty()) {
        return {};
    }
    // URL-safe Base64 keeps "/" out of the serial, so the last "/" of the id splits it.
    return passTypeIdentifier + u'/'
        + QString::fromLatin1(serialNumber.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

File::DecodedPassId File::decodePassId(QStringView passId)
{
    const auto slash = passId.lastIndexOf(u'/');
    // Both parts must have text: "abc" gives -1, "/abc" gives 0 and "abc/" has its slash at the
    // end, so all three are rejected.
    if (slash <= 0 || slash == passId.size() - 1) {
        return {};
    }
    // By default fromBase64() skips characters outside the alphabet, so a malformed serial decodes
    // to whatever remains instead of failing.
    const auto serial = QByteArray::fromBase64(passId.mid(slash + 1).toUtf8(), QByteArray::Base64UrlEncoding);
    return { passId.left(slash).toString(), QString::fromUtf8(serial) };
}

QList<QString> File::passes() const
{
    QList<QString> ids;
    if (!d) {
        return ids;
    }
    const auto passesDir = d->directory(u"passes");
    if (!passesDir) {
        return ids;
    }
    for (const auto &typeName : passesDir->entries()) {
        // Passes lie one level down, in a directory for each type identifier; plain files directly
        // under "passes" are skipped.
        const auto typeDir = dynamic_cast<const BundorDirectory *>(passesDir->entry(typeName));
        if (!typeDir) {
            continue;
        }
        for (const auto &name : typeDir->entries()) {
            if (name.endsWith(".pkpass"_L1)) {
                // Cuts the seven characters of ".pkpass" and puts the type in front: "YWJj.pkpass"
                // in "pass.example" becomes "pass.example/YWJj", which passData() accepts.
                ids.push_back(typeName + u'/' + name.chopped(7));
            }
        }
    }
    return ids;
}

QByteArray File::passData(const QString &passId) const
{
    if (!d || !isSafePassId(passId)) {
        return {};
    }
    const auto dir = d->directory(u"passes");
    if (!dir) {
        return {};
    }
    // The id still contains its slash, so this lookup relies on file() following a path through
    // the type directory.
    const auto file = dir->file(QString(passId + ".pkpass"_L1));
    if (!file) {
        qCDebug(logCategory) << "pass not found" << passId;
        return {};
    }
    return file->data();
}

bool File::addPass(Walmora::Pass *pass, const QByteArray &rawData)
{
    return pass && addPass(passId(pass), rawData);
}

bool File::addPass(const QString &passId, const QByteArray &rawData)
{
    if (!d || refuseUnsafe(isSafePassId(passId))) {
        return false;
    }
    return d->write("passes/"_L1 + passId + ".pkpass"_L1, rawData);
}

QList<QString> File::documents() const
{
    QList<QString> ids;
    if (!d) {
        return ids;
    }
    if (const auto dir = d->directory(u"documents")) {
        for (const auto &name : dir->entries()) {
            const auto entry = dir->entry(name);
            // Each document has a directory of its own, named by its id, so loose files are not
            // listed.
            if (entry && entry->isDirectory()) {
                ids.push_back(name);
            }
        }
    }
    return ids;
}

QVariant File::documentInfo(const QString &id) const
{
    if (!d || !isSafeName(id)) {
        return {};
    }
    return d->readJsonLd(
        "documents/"_L1 + id, u"meta.json"_s, "document meta data not found", "document meta data for", id);
}

QByteArray File::documentData(const QString &id) const
{
    // The metadata comes first because only it knows the name of the data file. It is also empty
    // for a null d or an unsafe id, and the type test below has to stop those before d is used.
    const auto info = documentInfo(id);
    if (!JsonLd::holdsSubtypeOf<CreativeWork>(info)) {
        return {};
    }
    const auto fileName = JsonLd::valueAs<CreativeWork>(info).name();
    // The name comes from the bundle itself and is held to the rules it was written by.
    if (!isSafeName(fileName)) {
        qCWarning(logCategory) << "document data not found" << id;
        return {};
    }
    const auto dir = d->directory(QString("documents/"_L1 + id));
    const auto file = dir ? dir->file(fileName) : nullptr;
    if (!file) {
        qCWarning(logCategory) << "document data not found" << id << fileName;
        return {};
    }
    return file->data();
}

QString File::normalizeDocumentFileName(const QString &name)
{
    // The order matters: the path is cut first, then characters are replaced, then the fallback
    // applies. "a/b c?.pdf" becomes "b_c_.pdf", and "a/" leaves nothing and becomes "file". The
    // name "meta.json" is given up too, because the data would otherwise share an entry path with
    // the metadata.
    auto fileName = name;
    const auto slash = fileName.lastIndexOf(u'/');
    if (slash >= 0) {
        fileName = fileName.mid(slash + 1);
    }
    for (const auto c : { u'?', u'*', u' ', u'\\' }) {
        fileName.replace(QChar(c), u'_');
    }
    if (fileName.isEmpty() || fileName == "meta.json"_L1) {
        return u"file"_s;
    }
    return fileName;
}

bool File::addDocument(const QString &id, const QVariant &docInfo, const QByteArray &docData)
{
    if (!d) {
        return false;
    }
    if (!JsonLd::holdsSubtypeOf<CreativeWork>(docInfo)) {
        // The type only: the value itself may hold personal data.
        qCWarning(logCategory) << "Invalid document meta data" << docInfo.typeName();
        return false;
    }
    if (id.isEmpty()) {
        qCWarning(logCategory) << "Trying to add a document with an empty identifier!";
        return false;
    }
    const auto fileName = normalizeDocumentFileName(JsonLdDocument::readProperty(docInfo, "name").toString());
    // Normalising changes only a few characters, and a name such as ".." comes through it
    // unchanged, so the result still needs the check.
    if (refuseUnsafe(isSafeName(id) && isSafeName(fileName))) {
        return false;
    }
    auto info = docInfo;
    // documentData() finds the file by the name in the metadata, so the copy must carry the
    // normalised one. With "a b.pdf" left there, the data stored as "a_b.pdf" would not be found.
    JsonLdDocument::writeProperty(info, "name", fileName);
    const QString dir = "documents/"_L1 + id + u'/';
    // The data is not written when the metadata fails. If only the data fails, the result is false
    // although the metadata entry has already been added.
    return d->write(dir + "meta.json"_L1, indentedJson(info)) && d->write(dir + fileName, docData);
}

QList<QString> File::listCustomData(QStringView scope) const
{
    if (!d || !isSafeName(scope)) {
        return {};
    }
    const auto dir = d->directory(QString("custom/"_L1 + scope));
    return dir ? dir->entries() : QList<QString>();
}

bool File::hasCustomData(QStringView scope, const QString &id) const
{
    if (!d || !isSafeName(scope) || !isSafeName(id)) {
        return false;
    }
    const auto dir = d->directory(QString("custom/"_L1 + scope));
    // Tells a missing entry from one without content, for which customData() returns an empty
    // array in both cases.
    return dir && dir->file(id);
}

QByteArray File::customData(QStringView scope, const QString &id) const
{
    if (!d || !isSafeName(scope) || !isSafeName(id)) {
        return {};
    }
    const auto dir = d->directory(QString("custom/"_L1 + scope));
    if (!dir) {
        return {};
    }
    const auto file = dir->file(id);
    if (!file) {
        qCDebug(logCategory) << "custom data not found" << scope << id;
        return {};
    }
    return file->data();
}

QDateTime File::customDataFileTime(QStringView scope, const QString &id) const
{
    if (!d || !isSafeName(scope) || !isSafeName(id)) {
        return {};
    }
    const auto dir = d->directory(QString("custom/"_L1 + scope));
    if (!dir) {
        return {};
    }
    const auto file = dir->file(id);
    if (!file) {
        // A missing entry gives an invalid QDateTime, so callers can test the result with
        // isValid().
        qCDebug(logCategory) << "custom data not found" << scope << id;
        return {};
    }
    return file->date();
}

bool File::addCustomData(QStringView scope, const QString &id, const QByteArray &data, const QDateTime &mtime)
{
    if (!d || refuseUnsafe(isSafeName(scope) && isSafeName(id))) {
        return false;
    }
    // The only add method that passes a modification time on; the others leave it null.
    return d->write("custom/"_L1 + scope + u'/' + id, data, mtime);
}
