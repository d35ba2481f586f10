/*
 * Collects the tickets of all transport documents of a rail ticket into one list, with a single
 * generic lambda serving whichever schema version the variant holds.
 */
#include "uper/fcb/fcbdocuments.h"

using namespace Tavimo;

QVariantList Fcb::transportDocuments(const UicRailTicketData &ticketData)
{
    return std::visit(
        [](const auto &data) {
            QVariantList documents;
            documents.reserve(data.transportDocument.size());
            for (const auto &document : data.transportDocument) {
                documents.push_back(document.ticketVariant());
            }
            return documents;
        },
        ticketData);
}
