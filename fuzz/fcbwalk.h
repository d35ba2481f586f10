#pragma once

// Reads every property of a decoded FCB value back through the meta-objects, as scripts would.

#include <QMetaProperty>
#include <QSequentialIterable>
#include <QVariant>

#include <variant>

inline void walkFcbValue(const QVariant &value, int depth = 0)
{
    if (depth > 64) {
        return;
    }
    const auto metaObject = value.metaType().metaObject();
    if (metaObject && (value.metaType().flags() & QMetaType::IsGadget)) {
        for (int i = 0; i < metaObject->propertyCount(); ++i) {
            walkFcbValue(metaObject->property(i).readOnGadget(value.constData()), depth + 1);
        }
        return;
    }
    if (value.canConvert<QVariantList>() && value.metaType() != QMetaType::fromType<QString>()
        && value.metaType() != QMetaType::fromType<QByteArray>()) {
        for (const auto &element : value.value<QSequentialIterable>()) {
            walkFcbValue(element, depth + 1);
        }
    }
}

/** Decodes @p data as the ticket data type @p Ticket of one FCB version, reads every
 *  property back and calls the getters that compute dates from the issuing time. */
template<typename Ticket>
int fuzzFcbTicketData(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Ticket ticket(input);
    if (!ticket.isValid()) {
        return 0;
    }
    walkFcbValue(QVariant::fromValue(ticket));
    const auto issued = ticket.issuingDetail.issueingDateTime();
    for (const auto &document : ticket.transportDocument) {
        std::visit(
            [&](const auto &d) {
                if constexpr (requires { d.arrivalDateTime(issued); }) {
                    static_cast<void>(d.arrivalDateTime(issued));
                }
                if constexpr (requires { d.validUntil(issued); }) {
                    static_cast<void>(d.validUntil(issued));
                }
            },
            document.ticket);
    }
    return 0;
}
