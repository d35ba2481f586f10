/*
 * Implements a value type on a shared private object: copies share it until one of them is written
 * through d, which then detaches. The special members are defined here because QSharedDataPointer
 * needs the complete private class to copy and delete it.
 */
#include "formats/httpresponse.h"
#include "formats/httpresponse_p.h"

#include <QNetworkReply>

using namespace Tavimo;

HttpResponse::HttpResponse()
    : d(new HttpResponsePrivate)
{ }

HttpResponse::HttpResponse(const HttpResponse &) = default;
HttpResponse::HttpResponse(HttpResponse &&) noexcept = default;
HttpResponse::~HttpResponse() = default;
HttpResponse &HttpResponse::operator=(const HttpResponse &) = default;
HttpResponse &HttpResponse::operator=(HttpResponse &&) noexcept = default;

QUrl HttpResponse::url() const
{
    return d->url;
}

QByteArray HttpResponse::content() const
{
    return d->content;
}

QDateTime HttpResponse::requestDateTime() const
{
    return d->requestDateTime;
}

HttpResponse HttpResponse::fromNetworkReply(QNetworkReply *reply)
{
    HttpResponse response;
    if (!reply) {
        return response;
    }
    response.d->url = reply->url();
    // Reads what has arrived so far, so a reply that is still running gives a partial body.
    response.d->content = reply->readAll();
    response.d->requestDateTime = QDateTime::currentDateTime();
    return response;
}

HttpResponse::operator QVariant() const
{
    return QVariant::fromValue(*this);
}
