// FCB version 3 ticket data: the uPER decoder over every member, then every
// property read back through the meta-objects, as scripts would.

#include "fuzzsetup.h"

#include "uper/fcb/v3/uicrailticketdata.h"

#include <QMetaProperty>
#include <QSequentialIterable>

static void walk(const QVariant &value, int depth)
{
    if (depth > 64) {
        return;
    }
    const auto metaObject = value.metaType().metaObject();
    if (metaObject && (value.metaType().flags() & QMetaType::IsGadget)) {
        for (int i = 0; i < metaObject->propertyCount(); ++i) {
            walk(metaObject->property(i).readOnGadget(value.constData()), depth + 1);
        }
        return;
    }
    if (value.canConvert<QVariantList>() && value.metaType() != QMetaType::fromType<QString>()
        && value.metaType() != QMetaType::fromType<QByteArray>()) {
        for (const auto &element : value.value<QSequentialIterable>()) {
            walk(element, depth + 1);
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Tavimo::Fcb::v3::UicRailTicketData ticket(input);
    if (ticket.isValid()) {
        walk(QVariant::fromValue(ticket), 0);
    }
    return 0;
}
