#pragma once

#include "tavimo_export.h"

#include "formats/plistobjecttype.h"

#include <QByteArray>
#include <QJsonValue>
#include <QLatin1String>
#include <QMetaType>
#include <QVariant>

namespace Tavimo {

class PListArray;
class PListDict;

/** Reads binary property lists ("bplist") from memory.
 *  Objects are decoded on demand; arrays and dictionaries are handed out as
 *  views that share this reader's copy of the data. */
class TAVIMO_EXPORT PListReader
{
public:
    PListReader() = default;
    /** Keeps @p data when it looks like a binary property list, else stays empty. */
    explicit PListReader(const QByteArray &data);

    static bool maybePList(const QByteArray &data);

    /** Invalid for an index beyond the object table. */
    PListObjectType objectType(quint64 index) const;
    /** A bool, quint64, QByteArray, QString, PListUid, PListArray or PListDict;
     *  null for unsupported kinds and for anything that cannot be read. */
    QVariant object(quint64 index) const;
    /** The top object of the list. */
    QVariant rootObject() const;

    /** The object graph of an NSKeyedArchiver archive as JSON: arrays,
     *  dictionaries, strings and integers; other objects are null. Null as a
     *  whole when this is no such archive, or when the archive contains
     *  itself, nests deeper than 128 levels or unpacks to far more than its size. */
    QJsonValue unpackKeyedArchive() const;

private:
    friend class PListArray;
    friend class PListDict;

    /** Reference @p index of the view at @p offset of @p length bytes;
     *  beyond the object table when the view is too short. */
    quint64 readReference(quint64 offset, quint64 length, quint64 index) const;
    /** True when object @p index, read as text, is @p key. */
    bool keyEquals(quint64 index, QLatin1String key) const;
    quint64 objectOffset(quint64 index) const;
    quint64 readNumber(quint64 pos, quint64 size) const;
    quint64 readCount(quint64 &pos, quint8 marker) const;

    QByteArray m_data;
    quint64 m_objectCount = 0;
    quint64 m_topObject = 0;
    quint64 m_offsetTable = 0;
    quint8 m_offsetSize = 0;
    quint8 m_referenceSize = 0;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::PListReader)
