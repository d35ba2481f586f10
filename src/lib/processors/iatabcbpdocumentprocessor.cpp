/*
 * Turns the text of a boarding pass bar code into a node, adds the reservations parsed from it as
 * results, and lets filters look into its sections. Raw data passes a quick plausibility test and
 * then the validity check of the decoded pass; failing either gives an empty node. The later steps
 * read the pass back from the node content.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractorfilter.h"
#include "processors/builtinprocessor_p.h"
#include "processors/iatabcbpdocumentprocessor_p.h"
#include "tickets/iata/iatabcbp.h"
#include "tickets/iata/iatabcbpparser.h"

#include <type_traits>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<IataBcbpDocumentProcessor>(u"internal/iata-bcbp");
} // namespace

bool IataBcbpDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView) const
{
    return IataBcbp::maybeIataBcbp(encodedData);
}

ExtractorDocumentNode IataBcbpDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    // An explicit MIME type reaches here without the sniff test.
    if (!IataBcbp::maybeIataBcbp(encodedData)) {
        return {};
    }
    const IataBcbp pass(QString::fromUtf8(encodedData));
    if (!pass.isValid()) {
        return {};
    }
    ExtractorDocumentNode node;
    node.setContent(QVariant::fromValue(pass));
    return node;
}

void IataBcbpDocumentProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto pass = node.content().value<IataBcbp>();
    node.addResult(IataBcbpParser::parse(pass, node.contextDateTime()));
}

bool IataBcbpDocumentProcessor::matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const
{
    // Generic because the sections have different types; std::decay_t strips the const reference
    // from the parameter type, which could not be followed by :: otherwise.
    const auto sectionMatches = [](const ExtractorFilter &filter, const auto &section) {
        using Section = std::decay_t<decltype(section)>;
        return matchesGadget(filter, filter.fieldName(), &Section::staticMetaObject, &section);
    };
    const auto pass = node.content().value<IataBcbp>();
    const auto unique = pass.uniqueMandatorySection();
    // A malformed path fails on every section alike: warn about it once.
    const auto path = filter.fieldName();
    // Returning after one section keeps the warning single: a two-leg pass would otherwise go
    // through up to six section tests.
    if (path.isEmpty() || path.startsWith(QLatin1Char('.'))) {
        return sectionMatches(filter, unique);
    }
    if (sectionMatches(filter, unique) || sectionMatches(filter, pass.uniqueConditionalSection())) {
        return true;
    }
    // The leg count comes from the pass itself: a value of 2 tests legs 0 and 1, while zero or
    // less skips the loop.
    const auto legs = unique.readNumericValue(1, 1, 10);
    for (int leg = 0; leg < legs; ++leg) {
        if (sectionMatches(filter, pass.repeatedMandatorySection(leg))
            || sectionMatches(filter, pass.repeatedConditionalSection(leg))) {
            return true;
        }
    }
    return false;
}
