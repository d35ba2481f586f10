/*
 * Keeps extracted elements as JSON-LD, as values, or both, and converts only when the other form
 * is asked for. An empty member counts as not computed yet, so the const getters fill it from its
 * counterpart, writing mutable state without a lock. Construction from a list and growth in
 * append() end in one shared cap, which keeps the earliest elements.
 */
#include "engine/extractorresult.h"
#include "engine/jsonldconversion_p.h"
#include "engine/logging.h"

#include <algorithm>

using namespace Tavimo;

namespace {
// Far above any real booking; a crafted document could hold a million elements, and what follows
// extraction compares them with each other.
constexpr qsizetype MaximumElements = 10000;

void warnLeftOut(qsizetype count)
{
    qCWarning(Tavimo::logCategory) << "More than" << MaximumElements << "elements in one document," << count
                                   << "left out";
}

// Needs at least MaximumElements entries, as the loop does not check the size; capElements() calls
// it only above that.
QJsonArray firstElements(const QJsonArray &elements)
{
    QJsonArray first;
    for (qsizetype i = 0; i < MaximumElements; ++i) {
        first.push_back(elements.at(i));
    }
    return first;
}

// Cuts both forms to the first elements, with one warning.
void capElements(QJsonArray &jsonLd, QList<QVariant> &values)
{
    // The longer form decides: 10003 JSON-LD elements beside an empty value list give 3.
    const auto excess = std::max(jsonLd.size(), values.size()) - MaximumElements;
    if (excess <= 0) {
        return;
    }
    warnLeftOut(excess);
    if (jsonLd.size() > MaximumElements) {
        jsonLd = firstElements(jsonLd);
    }
    if (values.size() > MaximumElements) {
        values.resize(MaximumElements);
    }
}
} // namespace

ExtractorResult::ExtractorResult() = default;
ExtractorResult::ExtractorResult(const QJsonArray &result)
    : m_jsonLd(result)
{
    capElements(m_jsonLd, m_values);
}
ExtractorResult::ExtractorResult(const QList<QVariant> &result)
    : m_values(result)
{
    capElements(m_jsonLd, m_values);
}
ExtractorResult::ExtractorResult(const ExtractorResult &) = default;
ExtractorResult::ExtractorResult(ExtractorResult &&) noexcept = default;
ExtractorResult::~ExtractorResult() = default;
ExtractorResult &ExtractorResult::operator=(const ExtractorResult &) = default;
ExtractorResult &ExtractorResult::operator=(ExtractorResult &&) noexcept = default;

bool ExtractorResult::isEmpty() const
{
    return m_jsonLd.isEmpty() && m_values.isEmpty();
}

// A form not converted yet is empty, so the larger count is the real one.
qsizetype ExtractorResult::size() const
{
    return std::max(m_jsonLd.size(), m_values.size());
}

QJsonArray ExtractorResult::jsonLdResult() const
{
    if (m_jsonLd.isEmpty()) {
        m_jsonLd = Internal::valuesToJsonLd(m_values);
    }
    return m_jsonLd;
}

QList<QVariant> ExtractorResult::result() const
{
    if (m_values.isEmpty()) {
        m_values = Internal::jsonLdToValues(m_jsonLd);
    }
    return m_values;
}

void ExtractorResult::append(ExtractorResult &&other)
{
    if (other.isEmpty()) {
        return;
    }
    if (isEmpty()) {
        m_values = std::move(other.m_values);
        m_jsonLd = std::move(other.m_jsonLd);
        return;
    }
    // An empty form stays empty here: given only the other's elements, it would pass for complete
    // and the getter would never convert this result's own.
    if (!m_values.isEmpty()) {
        m_values.append(other.result());
    }
    if (!m_jsonLd.isEmpty()) {
        const auto json = other.jsonLdResult();
        for (const auto &v : json) {
            m_jsonLd.push_back(v);
        }
    }
    // Joining 9999 and 3 elements drops the last 2.
    capElements(m_jsonLd, m_values);
}
