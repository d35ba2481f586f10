#pragma once

#include "tavimo_export.h"

#include "formats/httpresponse.h"

#include <QList>

class QJsonObject;

namespace Tavimo {

/** Reads HTTP archives (HAR, JSON) into the responses they recorded. */
class TAVIMO_EXPORT HarReader
{
public:
    HarReader() = delete;

    /** The responses of all entries in archive order; empty when @p data is no JSON. */
    static QList<HttpResponse> readResponses(const QByteArray &data);
    /** One entry of the archive's "entries" list; absent members stay empty. */
    static HttpResponse readEntry(const QJsonObject &entry);
};

} // namespace Tavimo
