#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>

/** A number of @p Length bits at bit @p Start as a read-only property. */
#define TAVIMO_SSB_NUMBER(Type, Name, Start, Length)                                                                   \
    Q_PROPERTY(Type Name READ Name)                                                                                    \
public:                                                                                                                \
    Type Name() const                                                                                                  \
    {                                                                                                                  \
        return Type(readNumber(Start, Length));                                                                        \
    }                                                                                                                  \
                                                                                                                       \
private:

/** @p Count six-bit characters at bit @p Start, in the alphabet of the class, as a read-only property. */
#define TAVIMO_SSB_TEXT(Name, Start, Count)                                                                            \
    Q_PROPERTY(QString Name READ Name)                                                                                 \
public:                                                                                                                \
    QString Name() const                                                                                               \
    {                                                                                                                  \
        return readString(Start, Count);                                                                               \
    }                                                                                                                  \
                                                                                                                       \
private:

namespace Tavimo {

/** The bytes of an ERA SSB ticket and their bit fields; bit 0 is the most
 *  significant bit of the first byte. */
class TAVIMO_EXPORT SSBTicketBase
{
    Q_GADGET
    Q_PROPERTY(QByteArray rawData READ rawData)

public:
    bool isValid() const { return !m_data.isEmpty(); }
    QByteArray rawData() const { return m_data; }

    /** The unsigned big-endian number of @p length bits (1 to 63) at bit @p start;
     *  0 and a warning when the field does not lie inside the data. */
    Q_INVOKABLE quint64 readNumber(int start, int length) const;
    /** @p count six-bit characters of the alphanumeric alphabet from bit @p start;
     *  values without a character are left out. */
    Q_INVOKABLE QString readString(int start, int count) const;

    /** The next day @p day (1 to 366) of a year on or after the date of @p context. */
    static QDate dayNumberToDate(int day, const QDateTime &context);

protected:
    SSBTicketBase() = default;
    explicit SSBTicketBase(const QByteArray &data);
    ~SSBTicketBase() = default;
    SSBTicketBase(const SSBTicketBase &) = default;
    SSBTicketBase &operator=(const SSBTicketBase &) = default;

    /** Characters through @p alphabet, which gives a null QChar for a value without one.
     *  Stops at the end of the data. */
    QString readCharacters(int start, int count, QChar (*alphabet)(quint64)) const;

    QByteArray m_data;

private:
    quint64 readBits(qint64 start, qint64 length) const;
};

} // namespace Tavimo
