#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <initializer_list>

namespace Tavimo::Internal {

/** MIME type detection for the node factory without the MIME database where
 *  its answer is known or cannot matter. The database serialises every thread
 *  of the process; the factory only needs a detected type when it is one that
 *  a processor is chosen by (PDF, wallet pass, image, calendar, ...). */
namespace MimeTypeSniffer {

/** The type the MIME database gives for the kinds the engine chooses processors
 *  by, found by file name ending and first bytes; empty for anything else. */
TAVIMO_TEST_EXPORT QString quickMimeType(const QByteArray &data, QStringView fileName);

/** False when the database cannot name any type a processor is chosen by for
 *  this input (and quickMimeType did not recognise it), so asking it would not
 *  change which processor takes the data. */
TAVIMO_TEST_EXPORT bool needsDatabase(const QByteArray &data, QStringView fileName);

/** The MIME database's type for @p data and @p fileName. */
TAVIMO_TEST_EXPORT QString databaseMimeType(const QByteArray &data, QStringView fileName);

/** quickMimeType, else the database where it matters, else empty. */
TAVIMO_TEST_EXPORT QString detectMimeType(const QByteArray &data, QStringView fileName);

/** To be called for every further processor registration: a type or alias the
 *  database knows makes every detection go to the database again. */
void noteRegisteredTypes(QStringView mimeType, std::initializer_list<QStringView> aliases);
} // namespace MimeTypeSniffer
} // namespace Tavimo::Internal
