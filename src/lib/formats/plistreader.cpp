#include "formats/plistreader.h"

#include "formats/plistarray.h"
#include "formats/plistdict.h"
#include "formats/plistuid.h"

#include "engine/logging.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype HeaderSize = 8;
constexpr qsizetype TrailerSize = 32;

// Every reference that is out of range resolves to this, which lies beyond
// any object table.
constexpr quint64 NoObject = std::numeric_limits<quint64>::max();

constexpr int MaxUnpackDepth = 128;

struct Trailer
{
    quint64 objectCount = 0;
    quint64 topObject = 0;
    quint64 offsetTable = 0;
    quint8 offsetSize = 0;
    quint8 referenceSize = 0;
};

// True when @p count items of @p unit bytes from @p start end before @p size.
// Dividing instead of multiplying keeps counts from the data from overflowing.
bool endsBefore(quint64 start, quint64 count, quint64 unit, quint64 size)
{
    return start < size && count <= (size - start - 1) / unit;
}

quint64 readBigEndian(const char *p, quint64 size)
{
    quint64 value = 0;
    for (quint64 i = 0; i < size; ++i) {
        value = (value << 8) | quint8(p[i]);
    }
    return value;
}

bool readTrailer(const QByteArray &data, Trailer &trailer)
{
    // The trailer is the last 32 bytes after an 8-byte header; in shorter data
    // it would be read from the header or from before the data.
    if (data.size() < HeaderSize + TrailerSize || !data.startsWith("bplist")) {
        return false;
    }
    qCDebug(logCategory) << "found plist version:" << data[6] << data[7];

    const char *t = data.constData() + data.size() - TrailerSize;
    trailer.offsetSize = quint8(t[6]);
    trailer.referenceSize = quint8(t[7]);
    trailer.objectCount = readBigEndian(t + 8, 8);
    trailer.topObject = readBigEndian(t + 16, 8);
    // Only the low 32 bits of the table offset are meaningful.
    trailer.offsetTable = readBigEndian(t + 24, 8) & 0xFFFFFFFFu;
    if (trailer.offsetSize < 1 || trailer.offsetSize > 8 || trailer.referenceSize < 1 || trailer.referenceSize > 8) {
        return false;
    }
    return endsBefore(trailer.offsetTable, trailer.objectCount, trailer.offsetSize, quint64(data.size()));
}

struct MarkerKind
{
    quint8 value;
    quint8 mask;
    PListObjectType type;
};

constexpr MarkerKind markerKinds[] = {
    { 0x00, 0xFF, PListObjectType::Null },
    { 0x08, 0xFE, PListObjectType::Bool },
    { 0x0C, 0xFE, PListObjectType::Url },
    { 0x0E, 0xFF, PListObjectType::Uuid },
    { 0x0F, 0xFF, PListObjectType::Fill },
    { 0x10, 0xF8, PListObjectType::Int },
    { 0x20, 0xF8, PListObjectType::Real },
    { 0x33, 0xFF, PListObjectType::Date },
    { 0x40, 0xF0, PListObjectType::Data },
    { 0x50, 0xF0, PListObjectType::String },
    { 0x60, 0xE0, PListObjectType::String },
    { 0x80, 0xF0, PListObjectType::Uid },
    { 0xA0, 0xF0, PListObjectType::Array },
    { 0xB0, 0xF0, PListObjectType::OrdSet },
    { 0xC0, 0xF0, PListObjectType::Set },
    { 0xD0, 0xF0, PListObjectType::Dict },
};

PListObjectType typeOfMarker(quint8 marker)
{
    for (const auto &kind : markerKinds) {
        if ((marker & kind.mask) == kind.value) {
            return kind.type;
        }
    }
    return PListObjectType::Invalid;
}

/** The state of one keyed-archive unpacking.
 *  References are followed freely, so a crafted archive could nest without
 *  end, contain itself, or share objects so often that the result explodes.
 *  Each object is therefore unpacked once and reused, and every reference
 *  followed and every character of text produced is charged to a budget
 *  that grows with the size of the data. */
class Unpacker
{
public:
    Unpacker(const PListArray &objects, quint64 budget)
        : m_objects(objects)
        , m_budget(budget)
    { }

    QJsonValue unpack(quint64 uid);
    bool failed() const { return m_failed; }

private:
    enum class ClassKind
    {
        Array,
        Dictionary,
        Unknown
    };

    QJsonValue unpackObject(quint64 uid);
    QJsonValue unpackDict(const PListDict &dict, quint64 uid);
    ClassKind classKind(quint64 classUid);
    QVariant archiveObject(quint64 uid) const;
    QString text(quint64 uid);
    bool charge(quint64 cost, quint64 uid);
    void fail(const char *message, quint64 uid);

    struct Unpacked
    {
        QJsonValue value;
        quint64 cost;
    };

    PListArray m_objects;
    QHash<quint64, Unpacked> m_unpacked;
    QHash<quint64, ClassKind> m_classKinds;
    std::vector<quint64> m_path;
    quint64 m_budget;
    quint64 m_spent = 0;
    bool m_failed = false;
};

QVariant Unpacker::archiveObject(quint64 uid) const
{
    return uid < quint64(m_objects.size()) ? m_objects.value(int(uid)) : QVariant();
}

QString Unpacker::text(quint64 uid)
{
    const auto s = archiveObject(uid).toString();
    charge(quint64(s.size()), uid);
    return s;
}

bool Unpacker::charge(quint64 cost, quint64 uid)
{
    m_spent += cost;
    if (!m_failed && m_spent > m_budget) {
        fail("keyed archive expands beyond its size at object", uid);
    }
    return !m_failed;
}

void Unpacker::fail(const char *message, quint64 uid)
{
    qDebug() << message << uid;
    m_failed = true;
}

QJsonValue Unpacker::unpack(quint64 uid)
{
    if (m_failed) {
        return {};
    }
    if (const auto it = m_unpacked.constFind(uid); it != m_unpacked.constEnd()) {
        return charge(it->cost, uid) ? it->value : QJsonValue();
    }
    if (std::find(m_path.begin(), m_path.end(), uid) != m_path.end()) {
        fail("keyed archive object contains itself:", uid);
        return {};
    }
    if (m_path.size() >= MaxUnpackDepth) {
        fail("keyed archive nested too deeply at object", uid);
        return {};
    }

    const auto spentBefore = m_spent;
    m_path.push_back(uid);
    auto value = unpackObject(uid);
    m_path.pop_back();
    if (m_failed) {
        return {};
    }
    m_unpacked.insert(uid, { value, m_spent - spentBefore });
    return value;
}

QJsonValue Unpacker::unpackObject(quint64 uid)
{
    if (!charge(1, uid)) {
        return {};
    }
    // The kind is looked at first, so that unsupported objects are not decoded.
    const auto type = uid < quint64(m_objects.size()) ? m_objects.objectType(int(uid)) : PListObjectType::Invalid;
    switch (type) {
    case PListObjectType::Int:
        // At most four bytes are read, so the value is exact as a double.
        return double(archiveObject(uid).toULongLong());
    case PListObjectType::String:
        return text(uid);
    case PListObjectType::Dict:
        return unpackDict(archiveObject(uid).value<PListDict>(), uid);
    default:
        qDebug() << "unhandled class" << int(type);
        return {};
    }
}

Unpacker::ClassKind Unpacker::classKind(quint64 classUid)
{
    if (const auto it = m_classKinds.constFind(classUid); it != m_classKinds.constEnd()) {
        return *it;
    }
    auto kind = ClassKind::Unknown;
    const auto classes = archiveObject(classUid).value<PListDict>().value("$classes"_L1).value<PListArray>();
    for (int i = 0; i < classes.size() && kind == ClassKind::Unknown && !m_failed; ++i) {
        const auto className = classes.value(i).toString();
        charge(quint64(className.size()), classUid);
        if (className == "NSArray"_L1) {
            kind = ClassKind::Array;
        } else if (className == "NSDictionary"_L1) {
            kind = ClassKind::Dictionary;
        }
    }
    m_classKinds.insert(classUid, kind);
    return kind;
}

QJsonValue Unpacker::unpackDict(const PListDict &dict, quint64 uid)
{
    switch (classKind(dict.value("$class"_L1).value<PListUid>().value)) {
    case ClassKind::Array: {
        const auto uids = dict.value("NS.objects"_L1).value<PListArray>();
        QJsonArray array;
        for (int j = 0; j < uids.size() && !m_failed; ++j) {
            array.push_back(unpack(uids.value(j).value<PListUid>().value));
        }
        return array;
    }
    case ClassKind::Dictionary: {
        const auto keys = dict.value("NS.keys"_L1).value<PListArray>();
        const auto values = dict.value("NS.objects"_L1).value<PListArray>();
        QJsonObject object;
        for (int j = 0; j < std::min(keys.size(), values.size()) && !m_failed; ++j) {
            const auto key = text(keys.value(j).value<PListUid>().value);
            object.insert(key, unpack(values.value(j).value<PListUid>().value));
        }
        return object;
    }
    case ClassKind::Unknown:
        break;
    }
    if (!m_failed) {
        qDebug() << "unhandled dict object" << uid;
    }
    return {};
}

} // namespace

PListReader::PListReader(const QByteArray &data)
{
    Trailer trailer;
    if (!readTrailer(data, trailer)) {
        return;
    }
    m_data = data;
    m_objectCount = trailer.objectCount;
    m_topObject = trailer.topObject;
    m_offsetTable = trailer.offsetTable;
    m_offsetSize = trailer.offsetSize;
    m_referenceSize = trailer.referenceSize;
}

bool PListReader::maybePList(const QByteArray &data)
{
    Trailer trailer;
    return readTrailer(data, trailer);
}

quint64 PListReader::objectOffset(quint64 index) const
{
    if (index >= m_objectCount) {
        return NoObject;
    }
    // In range: the whole table was checked to end before the end of the data.
    return readBigEndian(m_data.constData() + m_offsetTable + index * m_offsetSize, m_offsetSize);
}

PListObjectType PListReader::objectType(quint64 index) const
{
    const auto offset = objectOffset(index);
    if (offset >= quint64(m_data.size())) {
        return PListObjectType::Invalid;
    }
    return typeOfMarker(quint8(m_data[offset]));
}

quint64 PListReader::readNumber(quint64 pos, quint64 size) const
{
    if (size >= 8) {
        qDebug() << "oversized int not supported" << pos << size;
        return 0;
    }
    if (!endsBefore(pos, size, 1, quint64(m_data.size()))) {
        qDebug() << "attempting to read number beyond input data" << pos << size;
        return 0;
    }
    return readBigEndian(m_data.constData() + pos, size);
}

quint64 PListReader::readCount(quint64 &pos, quint8 marker) const
{
    const quint8 nibble = marker & 0x0F;
    if (!endsBefore(pos, nibble, 1, quint64(m_data.size()))) {
        qDebug() << "attempt to read data beyond bounds";
        return 0;
    }
    if (nibble < 0x0F) {
        return nibble;
    }
    // The count follows as an integer object of 2^m bytes.
    const quint64 size = quint64(1) << (quint8(m_data[pos]) & 0x07);
    const auto count = readNumber(pos + 1, size);
    pos += 1 + size;
    return count;
}

quint64 PListReader::readReference(quint64 offset, quint64 length, quint64 index) const
{
    if (m_referenceSize == 0 || index >= length / m_referenceSize) {
        qDebug() << "object reference read beyond data size";
        return NoObject;
    }
    // In range: views are only made over bytes inside the data.
    return readBigEndian(m_data.constData() + offset + index * m_referenceSize, m_referenceSize);
}

QVariant PListReader::object(quint64 index) const
{
    const auto offset = objectOffset(index);
    const auto dataSize = quint64(m_data.size());
    if (offset >= dataSize) {
        return {};
    }
    const auto marker = quint8(m_data[offset]);
    const auto type = typeOfMarker(marker);
    auto pos = offset + 1;

    switch (type) {
    case PListObjectType::Null:
    case PListObjectType::Fill:
    case PListObjectType::Invalid:
        return {};
    case PListObjectType::Bool:
        return marker == 0x09;
    case PListObjectType::Int:
        return readNumber(pos, quint64(1) << (marker & 0x07));
    case PListObjectType::Uid:
        return QVariant::fromValue(PListUid { readNumber(pos, (marker & 0x0F) + 1) });
    case PListObjectType::Data: {
        const auto length = readCount(pos, marker);
        if (!endsBefore(pos, length, 1, dataSize)) {
            return QByteArray();
        }
        return m_data.mid(qsizetype(pos), qsizetype(length));
    }
    case PListObjectType::String: {
        const auto length = readCount(pos, marker);
        const quint64 unit = (marker & 0xF0) == 0x60 ? 2 : 1;
        if (!endsBefore(pos, length, unit, dataSize)) {
            return QString();
        }
        const auto bytes = QByteArrayView(m_data).sliced(qsizetype(pos), qsizetype(length * unit));
        switch (marker & 0xF0) {
        case 0x50:
            return QString::fromLatin1(bytes);
        case 0x60:
            return QString(QStringDecoder(QStringDecoder::Utf16BE).decode(bytes));
        default:
            return QString::fromUtf8(bytes);
        }
    }
    case PListObjectType::Array:
    case PListObjectType::Dict: {
        const auto count = readCount(pos, marker);
        const quint64 perEntry = quint64(m_referenceSize) * (type == PListObjectType::Dict ? 2 : 1);
        // A view that does not fit is empty.
        const quint64 length = endsBefore(pos, count, perEntry, dataSize) ? count * perEntry : 0;
        if (type == PListObjectType::Dict) {
            return QVariant::fromValue(PListDict(*this, pos, length));
        }
        return QVariant::fromValue(PListArray(*this, pos, length));
    }
    default:
        qDebug() << "unsupposed plist object type:" << int(type) << int(marker);
        return {};
    }
}

bool PListReader::keyEquals(quint64 index, QLatin1String key) const
{
    // Texts are only decoded when their length can match, so that a long
    // text does not cost anything each time it is compared.
    const auto offset = objectOffset(index);
    if (offset >= quint64(m_data.size())) {
        return false;
    }
    const auto marker = quint8(m_data[offset]);
    const auto type = typeOfMarker(marker);
    if (type == PListObjectType::String || type == PListObjectType::Data) {
        auto pos = offset + 1;
        const auto length = readCount(pos, marker);
        const auto keyLength = quint64(key.size());
        // Latin-1 characters take one unit in ASCII and UTF-16, one or two bytes in UTF-8.
        const bool oneUnitEach = (marker & 0xF0) == 0x50 || (marker & 0xF0) == 0x60;
        if (oneUnitEach ? length != keyLength : (length < keyLength || length > 2 * keyLength)) {
            return false;
        }
    }
    return object(index).toString() == key;
}

QVariant PListReader::rootObject() const
{
    return object(m_topObject);
}

QJsonValue PListReader::unpackKeyedArchive() const
{
    const auto root = rootObject().value<PListDict>();
    const auto archiver = root.value("$archiver"_L1).toString();
    if (archiver != "NSKeyedArchiver"_L1) {
        qDebug() << "not NSKeyedArchiver data" << archiver;
        return {};
    }
    const auto top = root.value("$top"_L1).value<PListDict>();
    const auto objects = root.value("$objects"_L1).value<PListArray>();
    const auto rootUid = top.value("root"_L1).value<PListUid>();

    // Shared texts legitimately make the result larger than the data (one
    // reference of a byte or two per repeated type name), but not without bound.
    Unpacker unpacker(objects, 16 * quint64(m_data.size()) + 65536);
    const auto result = unpacker.unpack(rootUid.value);
    return unpacker.failed() ? QJsonValue() : result;
}
