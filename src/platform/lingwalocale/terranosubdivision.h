#pragma once

#include "platformexport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace LingwaLocale {

/** An ISO 3166-2 country subdivision; invalid when unknown. */
class TAVIMO_PLATFORM_EXPORT TerranoSubdivision
{
public:
    TerranoSubdivision() = default;

    /** Country code, "-", region code, e.g. "US-CA". */
    static TerranoSubdivision fromCode(QStringView code);

    bool isValid() const { return m_row >= 0; }
    QString code() const;
    /** IANA ids of the subdivision's zones; may be empty where the data does not say. */
    QList<QByteArray> timeZoneIds() const;

private:
    explicit TerranoSubdivision(int row)
        : m_row(row)
    { }
    int m_row = -1;
};
} // namespace LingwaLocale
