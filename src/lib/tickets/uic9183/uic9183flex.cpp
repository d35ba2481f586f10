/*
 * Wraps the FCB decoding of one record in shared, read-only data. The version-dependent result is
 * a variant, so the accessors use std::visit to treat all versions alike, and each of them first
 * asks isValid() and returns an empty value otherwise.
 */
#include "uic9183flex.h"
#include "uper/fcb/fcbdocuments.h"

#include <optional>

using namespace Tavimo;

class Tavimo::Uic9183FlexPrivate : public QSharedData
{
public:
    std::optional<Fcb::UicRailTicketData> fcb;
    Uic9183Block block;
};

Uic9183Flex::Uic9183Flex() = default;

Uic9183Flex::Uic9183Flex(const Uic9183Block &record)
{
    // The members are filled through this pointer because d only gives const access.
    auto *priv = new Uic9183FlexPrivate;
    d = priv;
    if (record.isNull()) {
        return;
    }
    // records of other versions, and some that fail as their own, are version 1.3
    priv->fcb = Fcb::decodeUicRailTicketData(record.version(), record);
    if (priv->fcb) {
        // The block is kept only after a successful decoding, so a failed record looks the same to
        // isValid() as a null one.
        priv->block = record;
    }
}

Uic9183Flex::Uic9183Flex(const Uic9183Flex &) = default;
Uic9183Flex &Uic9183Flex::operator=(const Uic9183Flex &) = default;
Uic9183Flex::~Uic9183Flex() = default;

bool Uic9183Flex::isValid() const
{
    return d && !d->block.isNull() && d->fcb.has_value();
}

const Fcb::UicRailTicketData &Uic9183Flex::fcb() const
{
    // callers need not check isValid() first: an empty decoding yields nothing
    static const Fcb::UicRailTicketData empty;
    // The reference points into the shared data and must not outlive the last copy of this object.
    return isValid() ? *d->fcb : empty;
}

QVariant Uic9183Flex::fcbVariant() const
{
    if (!isValid()) {
        return {};
    }
    return std::visit([](const auto &data) { return QVariant::fromValue(data); }, *d->fcb);
}

QDateTime Uic9183Flex::issuingDateTime() const
{
    if (!isValid()) {
        return {};
    }
    return std::visit([](const auto &data) { return data.issuingDetail.issueingDateTime(); }, *d->fcb);
}

bool Uic9183Flex::hasTransportDocument() const
{
    if (!isValid()) {
        return false;
    }
    return std::visit([](const auto &data) { return !data.transportDocument.isEmpty(); }, *d->fcb);
}

// The list is empty for an invalid record, so check hasTransportDocument() before taking its first
// entry.
QVariantList Uic9183Flex::transportDocuments() const
{
    return isValid() ? Fcb::transportDocuments(*d->fcb) : QVariantList();
}
