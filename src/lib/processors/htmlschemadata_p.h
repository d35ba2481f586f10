#pragma once

#include <QByteArray>
#include <QJsonArray>

namespace Tavimo {
class HtmlElement;

/** The schema.org data embedded in HTML pages: JSON-LD script blocks and microdata. */
namespace HtmlSchemaData {

/** All JSON-LD blocks and top-level microdata items at or below @p root, in document order. */
QJsonArray extract(const HtmlElement &root);

/** Appends the objects of the JSON-LD block @p data to @p output, repairing the
 *  mistakes commonly found in web pages when it does not parse as it is. */
void appendJsonLdBlock(const QByteArray &data, QJsonArray &output);
} // namespace HtmlSchemaData
} // namespace Tavimo
