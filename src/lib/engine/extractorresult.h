#pragma once

#include "tavimo_export.h"

#include <QJsonArray>
#include <QList>
#include <QVariant>

namespace Tavimo {

/** The results of one document node, held as JSON-LD, as value objects, or both.
 *  The missing form is computed on first request and kept. */
class TAVIMO_EXPORT ExtractorResult
{
public:
    ExtractorResult();
    ExtractorResult(const QJsonArray &result);
    ExtractorResult(const QList<QVariant> &result);
    ExtractorResult(const ExtractorResult &);
    ExtractorResult(ExtractorResult &&) noexcept;
    ~ExtractorResult();
    ExtractorResult &operator=(const ExtractorResult &);
    ExtractorResult &operator=(ExtractorResult &&) noexcept;

    bool isEmpty() const;
    qsizetype size() const;

    QJsonArray jsonLdResult() const;
    QList<QVariant> result() const;

    /** Grows whichever forms this result already holds; an empty result takes @p other over. */
    void append(ExtractorResult &&other);

private:
    mutable QJsonArray m_jsonLd;
    mutable QList<QVariant> m_values;
};
} // namespace Tavimo
