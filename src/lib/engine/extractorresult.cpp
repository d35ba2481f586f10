#include "engine/extractorresult.h"
#include "engine/jsonldconversion_p.h"

using namespace Tavimo;

ExtractorResult::ExtractorResult() = default;
ExtractorResult::ExtractorResult(const QJsonArray &result)
    : m_jsonLd(result)
{ }
ExtractorResult::ExtractorResult(const QList<QVariant> &result)
    : m_values(result)
{ }
ExtractorResult::ExtractorResult(const ExtractorResult &) = default;
ExtractorResult::ExtractorResult(ExtractorResult &&) noexcept = default;
ExtractorResult::~ExtractorResult() = default;
ExtractorResult &ExtractorResult::operator=(const ExtractorResult &) = default;
ExtractorResult &ExtractorResult::operator=(ExtractorResult &&) noexcept = default;

bool ExtractorResult::isEmpty() const
{
    return m_jsonLd.isEmpty() && m_values.isEmpty();
}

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
    if (!m_values.isEmpty()) {
        m_values.append(other.result());
    }
    if (!m_jsonLd.isEmpty()) {
        const auto json = other.jsonLdResult();
        for (const auto &v : json) {
            m_jsonLd.push_back(v);
        }
    }
}
