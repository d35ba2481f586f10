/*
 * Builds binary property lists in memory, and keyed archives on top of them. The adding methods of
 * PListWriter append an object and return its index, so children are added before the container
 * that refers to them; write() then lays out the objects, the offset table and the trailer.
 * ArchiveWriter owns a PListWriter but hands out a second kind of number: a UID is a position in
 * its own list, whose entries are PListWriter indexes. Passing one kind of number where the other
 * is expected refers to the wrong object.
 */
#pragma once

// Binary property lists and keyed archives written by tests.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace PListTest {
using namespace Qt::StringLiterals;

// Fills from the last byte backwards, so bytes of the value above the given size are dropped:
// 0x1234 in two bytes is 12 34, in one byte 34.
inline QByteArray bigEndian(quint64 value, int size)
{
    QByteArray out(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8) {
        out[i] = char(value & 0xFF);
    }
    return out;
}

inline int bytesFor(quint64 value)
{
    return value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFFFFu ? 4 : 8;
}

// Integer and count markers store the exponent of the width, not the width itself. Sizes other
// than 1, 2 and 4 are taken as 8.
inline int log2Of(int size)
{
    return size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3;
}

/** Writes binary property lists. Objects are added one by one and referred to
 *  by index; references and offsets are as wide as needed unless forced. */
class PListWriter
{
public:
    // Zero lets write() choose the width. A forced width is used as it is, and values too large
    // for it lose their high bytes.
    int referenceSize = 0;
    int offsetSize = 0;

    /** A marker with its count in the low nibble, extended when it does not fit. */
    static QByteArray head(quint8 marker, quint64 count)
    {
        // A low nibble of 15 announces a separate count, so 15 itself must be extended: 20 ASCII
        // bytes start with 5F 10 14.
        if (count < 15) {
            return QByteArray(1, char(marker | count));
        }
        const int size = bytesFor(count);
        return QByteArray(1, char(marker | 0x0F)) + char(0x10 | log2Of(size)) + bigEndian(count, size);
    }

    int raw(const QByteArray &bytes)
    {
        // Marker 0 tells write() to copy the bytes unchanged, which also lets a test insert a
        // malformed object.
        m_objects.push_back({ bytes, 0, {}, 0 });
        return int(m_objects.size() - 1);
    }
    int integer(quint64 value)
    {
        const int size = bytesFor(value);
        return raw(char(0x10 | log2Of(size)) + bigEndian(value, size));
    }
    int ascii(const QByteArray &s) { return raw(head(0x50, s.size()) + s); }
    int utf8(const QString &s)
    {
        const auto bytes = s.toUtf8();
        return raw(head(0x70, bytes.size()) + bytes);
    }
    int utf16(const QString &s)
    {
        QByteArray bytes;
        for (const QChar c : s) {
            bytes += bigEndian(c.unicode(), 2);
        }
        // The count is in UTF-16 code units, half the number of bytes that follow.
        return raw(head(0x60, s.size()) + bytes);
    }
    int data(const QByteArray &d) { return raw(head(0x40, d.size()) + d); }
    int uid(quint64 value)
    {
        // Unlike integers, UIDs store the width minus one: 300 becomes 81 01 2C.
        const int size = bytesFor(value);
        return raw(char(0x80 | (size - 1)) + bigEndian(value, size));
    }
    int array(const QList<int> &refs) { return container(0xA0, refs, refs.size()); }
    // All keys come before all values and the count is that of the pairs, so both lists must have
    // the same length.
    int dict(const QList<int> &keys, const QList<int> &values) { return container(0xD0, keys + values, keys.size()); }
    int dict(const QList<std::pair<QByteArray, int>> &entries)
    {
        QList<int> keys, values;
        for (const auto &[key, value] : entries) {
            keys.push_back(ascii(key));
            values.push_back(value);
        }
        return dict(keys, values);
    }

    QByteArray write(quint64 top) const
    {
        // Containers keep their references as numbers until now because the width depends on the
        // final object count.
        const int refSize = referenceSize ? referenceSize : bytesFor(m_objects.size());
        QByteArray out("bplist00");
        QList<quint64> offsets;
        for (const auto &object : m_objects) {
            offsets.push_back(out.size());
            if (object.marker == 0) {
                out += object.bytes;
                continue;
            }
            out += head(object.marker, object.count);
            for (const auto ref : object.refs) {
                out += bigEndian(ref, refSize);
            }
        }
        const quint64 table = out.size();
        // The table starts after the last object, so a width that holds its position holds each
        // object's offset too.
        const int offSize = offsetSize ? offsetSize : bytesFor(table);
        for (const auto offset : offsets) {
            out += bigEndian(offset, offSize);
        }
        // The trailer is 32 bytes: six zeros, the two widths, then three 8-byte numbers.
        out += QByteArray(6, '\0') + char(offSize) + char(refSize);
        out += bigEndian(m_objects.size(), 8) + bigEndian(top, 8) + bigEndian(table, 8);
        return out;
    }

private:
    int container(quint8 marker, const QList<int> &refs, int count)
    {
        m_objects.push_back({ {}, marker, refs, count });
        return int(m_objects.size() - 1);
    }

    struct Object
    {
        QByteArray bytes;
        quint8 marker;
        QList<int> refs;
        int count;
    };
    QList<Object> m_objects;
};

/** Builds NSKeyedArchiver archives: every object gets a UID, its position in "$objects". */
class ArchiveWriter
{
public:
    // Takes UID 0 for "$null", so the objects of a test start at UID 1.
    ArchiveWriter() { string(u"$null"_s); }

    int nextUid() const { return int(m_objects.size()); }

    int object(int plistIndex)
    {
        m_objects.push_back(plistIndex);
        return int(m_objects.size() - 1);
    }
    int string(const QString &s) { return object(m_plist.utf8(s)); }
    int number(quint64 value) { return object(m_plist.integer(value)); }
    int raw(const QByteArray &bytes) { return object(m_plist.raw(bytes)); }

    int classOf(const QStringList &classes)
    {
        QList<int> names;
        for (const auto &name : classes) {
            names.push_back(m_plist.utf8(name));
        }
        return object(
            m_plist.dict({ { "$classes", m_plist.array(names) }, { "$classname", m_plist.utf8(classes.value(0)) } }));
    }

    // The UID is reserved first, so that nextUid() before the call names the new object.
    int array(const QList<int> &uids, const QStringList &classes = { u"NSArray"_s, u"NSObject"_s })
    {
        const int uid = reserve();
        const int cls = classOf(classes);
        m_objects[uid] = m_plist.dict({ { "NS.objects", uidArray(uids) }, { "$class", m_plist.uid(cls) } });
        return uid;
    }
    int dictionary(const QList<std::pair<QString, int>> &entries,
        const QStringList &classes = { u"NSDictionary"_s, u"NSObject"_s })
    {
        QList<int> keys, values;
        // With UID 5 reserved here, two keys take 6 and 7 and the class follows at 8. The values
        // are UIDs that exist already.
        const int uid = reserve();
        for (const auto &[key, value] : entries) {
            keys.push_back(string(key));
            values.push_back(value);
        }
        const int cls = classOf(classes);
        m_objects[uid] = m_plist.dict(
            { { "NS.keys", uidArray(keys) }, { "NS.objects", uidArray(values) }, { "$class", m_plist.uid(cls) } });
        return uid;
    }

    QByteArray write(quint64 rootUid, const QString &archiver = u"NSKeyedArchiver"_s)
    {
        // Adds the closing objects to the property list, so objects added to the archive later are
        // missing from the bytes returned here.
        const int top = m_plist.dict({ { "root", m_plist.uid(rootUid) } });
        const int objects = m_plist.array(m_objects);
        const int root = m_plist.dict({ { "$version", m_plist.integer(100000) },
            { "$archiver", m_plist.ascii(archiver.toLatin1()) }, { "$top", top }, { "$objects", objects } });
        return m_plist.write(root);
    }

private:
    int reserve()
    {
        // The -1 holds the place until the caller stores the real index; it must be replaced
        // before write().
        m_objects.push_back(-1);
        return int(m_objects.size() - 1);
    }
    int uidArray(const QList<int> &uids)
    {
        QList<int> refs;
        for (const auto u : uids) {
            refs.push_back(m_plist.uid(u));
        }
        return m_plist.array(refs);
    }

    PListWriter m_plist;
    QList<int> m_objects;
};
} // namespace PListTest
