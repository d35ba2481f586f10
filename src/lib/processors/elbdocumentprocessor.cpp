/*
 * Recognises ELB barcodes and stores the parsed ticket as the node's content; data that fails the
 * quick test or the parser gives an empty node.
 */
#include "engine/extractordocumentnode.h"
#include "processors/builtinprocessor_p.h"
#include "processors/elbdocumentprocessor_p.h"
#include "tickets/elb/elbticket.h"

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<ElbDocumentProcessor>(u"internal/era-elb");
}

bool ElbDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView) const
{
    return ELBTicket::maybeELBTicket(encodedData);
}

ExtractorDocumentNode ElbDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    // An explicit MIME type reaches here without the sniff test.
    if (!ELBTicket::maybeELBTicket(encodedData)) {
        return {};
    }
    const auto ticket = ELBTicket::parse(encodedData);
    // Data can pass the quick test and still not parse, so the optional has to be checked before
    // it is dereferenced.
    if (!ticket) {
        return {};
    }
    ExtractorDocumentNode node;
    node.setContent(QVariant::fromValue(*ticket));
    return node;
}
