#pragma once

#include <QByteArray>
#include <QString>

namespace Tavimo::Internal {

/** The ticket token of a binary ticket barcode. */
inline QString binaryTicketToken(const QByteArray &rawData)
{
    return QLatin1String("aztecbin:") + QString::fromLatin1(rawData.toBase64());
}
} // namespace Tavimo::Internal
