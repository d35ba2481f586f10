/*
 * Holds the fields that copies of an HttpResponse share, reference-counted through QSharedData.
 */
#pragma once

#include "formats/httpresponse.h"

#include <QSharedData>

namespace Tavimo {

class HttpResponsePrivate : public QSharedData
{
public:
    QUrl url;
    QByteArray content;
    QDateTime requestDateTime;
};

} // namespace Tavimo
