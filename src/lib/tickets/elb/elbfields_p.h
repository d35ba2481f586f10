#pragma once

#include <QByteArray>
#include <QString>

namespace Tavimo {
/** Field readers shared by the ELB header and its segments. */
namespace ElbFields {
inline QString readString(const QByteArray &data, qint64 offset, qint64 length)
{
    if (offset < 0 || offset > data.size()) {
        return {};
    }
    if (length < 0) {
        const auto end = data.indexOf('\0', offset);
        return QString::fromUtf8(data.constData() + offset, (end < 0 ? data.size() : end) - offset);
    }
    if (offset + length > data.size()) {
        return {};
    }
    return QString::fromUtf8(data.constData() + offset, length);
}

inline int readNumber(const QByteArray &data, qint64 offset, qint64 length)
{
    if (offset < 0 || length < 0 || offset + length > data.size()) {
        return -1;
    }
    bool ok = false;
    const auto value = QByteArrayView(data).sliced(offset, length).toInt(&ok);
    return ok ? value : 0;
}

/** Day @p day of the year after January 1 of @p year, one year later when it lies before @p after. */
inline QDate dayOnOrAfter(int year, int day, int after)
{
    return QDate(day < after ? year + 1 : year, 1, 1).addDays(day - 1);
}
} // namespace ElbFields
} // namespace Tavimo
