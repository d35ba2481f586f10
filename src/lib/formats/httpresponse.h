#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QUrl>
#include <QVariant>

class QNetworkReply;

namespace Tavimo {

class HttpResponsePrivate;

/** One HTTP response: the requested URL, the body and when it was requested. */
class TAVIMO_EXPORT HttpResponse
{
    Q_GADGET
    Q_PROPERTY(QUrl url READ url)
    Q_PROPERTY(QByteArray content READ content)
    Q_PROPERTY(QDateTime requestDateTime READ requestDateTime)

public:
    HttpResponse();
    HttpResponse(const HttpResponse &);
    HttpResponse(HttpResponse &&) noexcept;
    ~HttpResponse();
    HttpResponse &operator=(const HttpResponse &);
    HttpResponse &operator=(HttpResponse &&) noexcept;

    QUrl url() const;
    QByteArray content() const;
    QDateTime requestDateTime() const;

    /** Takes what @p reply still has to read (consuming it) and its URL;
     *  the request time is now. */
    static HttpResponse fromNetworkReply(QNetworkReply *reply);

    operator QVariant() const;

private:
    friend class HarReader;
    QSharedDataPointer<HttpResponsePrivate> d;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::HttpResponse)
