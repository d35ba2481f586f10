#pragma once

#include "platformexport.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace LingwaLocale {

/** An ISO 3166-1 country; invalid when unknown. */
class TAVIMO_PLATFORM_EXPORT Terrano
{
public:
    Terrano() = default;

    static Terrano fromAlpha2(QStringView code);
    static Terrano fromAlpha3(QStringView code);
    /** By English or translated name, ignoring case and diacritics. */
    static Terrano fromName(QStringView name);
    /** The country at a coordinate (degrees). */
    static Terrano fromLocation(float latitude, float longitude);
    static Terrano fromQLocale(QLocale::Territory territory);

    bool isValid() const { return m_row >= 0; }
    /** Empty when invalid. */
    QString alpha2() const;
    QString alpha3() const;
    /** The English name. */
    QString name() const;
    /** IANA ids of the zones used in the country. */
    QList<QByteArray> timeZoneIds() const;

    bool operator==(const Terrano &other) const { return m_row == other.m_row; }
    bool operator!=(const Terrano &other) const { return m_row != other.m_row; }

private:
    friend class TerranoZone;
    explicit Terrano(int row)
        : m_row(row)
    { }
    int m_row = -1;
};
} // namespace LingwaLocale
