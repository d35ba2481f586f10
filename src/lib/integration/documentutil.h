#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace Tavimo {

/** Identifiers of the documents a booking came with, kept in a value's "subjectOf" list. */
namespace DocumentUtil {

/** The identifier of a document by its content: SHA-256 as 64 lower-case hexadecimal digits. */
TAVIMO_EXPORT QString idForContent(const QByteArray &data);
/** The identifier of a wallet pass: pkpass://<pass type identifier>/<serial number>. */
TAVIMO_EXPORT QString idForPkPass(const QString &passTypeIdentifier, const QString &serialNumber);

/** The identifiers stored on @p value; empty for a type without "subjectOf". */
TAVIMO_EXPORT QList<QVariant> documentIds(const QVariant &value);
/** Replaces the identifiers stored on @p value. */
TAVIMO_EXPORT void setDocumentIds(QVariant &value, const QList<QVariant> &ids);
/** Appends @p id unless it is empty or already there; true when it was added. */
TAVIMO_EXPORT bool addDocumentId(QVariant &value, const QString &id);
/** Removes every copy of @p id; true when there was one. */
TAVIMO_EXPORT bool removeDocumentId(QVariant &value, const QString &id);
/** The first wallet-pass identifier stored as text on @p value; empty when there is none. */
TAVIMO_EXPORT QUrl pkPassId(const QVariant &value);
} // namespace DocumentUtil
} // namespace Tavimo
