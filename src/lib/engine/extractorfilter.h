#pragma once

#include "tavimo_export.h"

#include <QExplicitlySharedDataPointer>
#include <QMetaType>
#include <QString>

#include <vector>

class QJSValue;
class QJsonObject;

namespace Tavimo {
class ExtractorDocumentNode;
class ExtractorFilterPrivate;

/** Decides whether an extractor applies to a document node, and finds the nodes it works on:
 *  a MIME type, a field of the node's content or results, a regular expression
 *  the field must contain, and the part of the tree that is searched. */
class TAVIMO_EXPORT ExtractorFilter
{
    Q_GADGET

public:
    ExtractorFilter();
    ExtractorFilter(const ExtractorFilter &);
    ExtractorFilter(ExtractorFilter &&) noexcept;
    ~ExtractorFilter();
    ExtractorFilter &operator=(const ExtractorFilter &);
    ExtractorFilter &operator=(ExtractorFilter &&) noexcept;

    /** The nodes examined, starting from the node given to matches(). */
    enum Scope
    {
        Current, ///< the node itself
        Parent, ///< its parent only
        Children, ///< each of its children
        Ancestors, ///< its parent, that one's parent, and so on
        Descendants, ///< its children, their children, and so on
    };
    Q_ENUM(Scope)

    QString mimeType() const;
    void setMimeType(const QString &mimeType);

    /** The field, as a dot-separated path. */
    QString fieldName() const;
    void setFieldName(const QString &fieldName);

    QString pattern() const;
    void setPattern(const QString &pattern);

    Scope scope() const;
    void setScope(Scope scope);

    /** Whether the expression matches anywhere in @p data. */
    bool matches(const QString &data) const;
    /** Whether any node in this filter's scope of @p node matches. */
    bool matches(const ExtractorDocumentNode &node) const;
    /** Appends the matching nodes in this filter's scope of @p node to @p matches. */
    void allMatches(const ExtractorDocumentNode &node, std::vector<ExtractorDocumentNode> &matches) const;

    /** Reads the filter from an extractor description; false when it is unusable. */
    bool load(const QJsonObject &obj);
    QJsonObject toJson() const;

    /** A filter built from a script object with "mimeType", "field", "match" and "scope". */
    static ExtractorFilter fromJSValue(const QJSValue &js);

private:
    QExplicitlySharedDataPointer<ExtractorFilterPrivate> d;
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::ExtractorFilter)
