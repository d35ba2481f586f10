/*
 * Turns a JSON archive into response objects in two steps: readResponses() walks the "entries"
 * list inside "log", and readEntry() fills one response from one entry. Qt's JSON lookups give
 * empty values for missing or mistyped members, so valid JSON of another shape yields an empty
 * list without a warning.
 */
#include "formats/harreader.h"
#include "formats/httpresponse_p.h"

#include "engine/logging.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

QList<HttpResponse> HarReader::readResponses(const QByteArray &data)
{
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(Tavimo::logCategory) << error.errorString() << error.offset;
        return {};
    }

    const auto entries = doc.object().value("log"_L1).toObject().value("entries"_L1).toArray();
    QList<HttpResponse> responses;
    responses.reserve(entries.size());
    for (const auto &entry : entries) {
        responses.push_back(readEntry(entry.toObject()));
    }
    return responses;
}

HttpResponse HarReader::readEntry(const QJsonObject &entry)
{
    HttpResponse response;
    response.d->url = QUrl(entry.value("request"_L1).toObject().value("url"_L1).toString(), QUrl::TolerantMode);

    const auto content = entry.value("response"_L1).toObject().value("content"_L1).toObject();
    response.d->content = content.value("text"_L1).toString().toUtf8();
    // The text is kept as UTF-8 unless the encoding is exactly "base64"; then it is decoded in
    // place, so "SGk=" becomes the two bytes "Hi".
    if (content.value("encoding"_L1).toString() == "base64"_L1) {
        response.d->content = QByteArray::fromBase64(response.d->content);
    }

    response.d->requestDateTime
        = QDateTime::fromString(entry.value("startedDateTime"_L1).toString(), Qt::ISODateWithMs);
    return response;
}
