/*
 * Builds identifiers from a document's content or from the two fields of a wallet pass, and keeps
 * them as a list in a value's "subjectOf" property. Adding and removing work on a copy of that
 * list, which is written back only when it has changed.
 */
#include "integration/documentutil.h"
#include "jsonld/jsonlddocument.h"

#include <QCryptographicHash>

using namespace Tavimo;

QString DocumentUtil::idForContent(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QString DocumentUtil::idForPkPass(const QString &passTypeIdentifier, const QString &serialNumber)
{
    QUrl url;
    url.setScheme(QStringLiteral("pkpass"));
    url.setHost(passTypeIdentifier, QUrl::DecodedMode);
    // DecodedMode takes a percent sign in the serial literally instead of as an escape. The
    // leading slash is needed because a URL with a host and a relative path is invalid.
    url.setPath(QLatin1Char('/') + serialNumber, QUrl::DecodedMode);
    return url.toString();
}

QList<QVariant> DocumentUtil::documentIds(const QVariant &value)
{
    return JsonLdDocument::readProperty(value, "subjectOf").toList();
}

void DocumentUtil::setDocumentIds(QVariant &value, const QList<QVariant> &ids)
{
    JsonLdDocument::writeProperty(value, "subjectOf", QVariant(ids));
}

bool DocumentUtil::addDocumentId(QVariant &value, const QString &id)
{
    auto ids = documentIds(value);
    const QVariant v(id);
    if (id.isEmpty() || ids.contains(v)) {
        return false;
    }
    ids.push_back(v);
    setDocumentIds(value, ids);
    return true;
}

bool DocumentUtil::removeDocumentId(QVariant &value, const QString &id)
{
    auto ids = documentIds(value);
    if (ids.removeAll(QVariant(id)) == 0) {
        return false;
    }
    setDocumentIds(value, ids);
    return true;
}

QUrl DocumentUtil::pkPassId(const QVariant &value)
{
    for (const auto &id : documentIds(value)) {
        // The list may hold values other than strings; these are passed over, not converted.
        if (id.metaType() != QMetaType::fromType<QString>()) {
            continue;
        }
        QUrl url(id.toString(), QUrl::TolerantMode);
        if (url.scheme() == QLatin1String("pkpass")) {
            return url;
        }
    }
    return {};
}
