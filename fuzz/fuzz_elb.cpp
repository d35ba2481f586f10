// An ELB ticket: validation, the header, both segments and their dates.
#include "fuzzsetup.h"

#include "tickets/elb/elbticket.h"

#include <QDateTime>
#include <QMetaProperty>

using namespace Tavimo;

template<typename T>
static void readAll(const T &gadget)
{
    // Starting at propertyOffset reads only the properties T itself declares, not inherited ones.
    const auto &mo = T::staticMetaObject;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        mo.property(i).readOnGadget(&gadget);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    ELBTicket::maybeELBTicket(bytes);
    const auto ticket = ELBTicket::parse(bytes);
    if (!ticket) {
        return 0;
    }
    // Successful parsing promises a valid first segment; the second carries no such promise, yet
    // is read below all the same.
    FUZZ_CHECK(ticket->segment1().isValid());
    // The last hour of a leap year, day 366, puts the getters right at a change of year.
    const QDateTime context(QDate(2024, 12, 31), QTime(23, 0));
    readAll(*ticket);
    ticket->emissionDate(context);
    ticket->validFromDate(context);
    ticket->validUntilDate(context);
    for (const auto &segment : { ticket->segment1(), ticket->segment2() }) {
        readAll(segment);
        segment.departureDate(context);
    }
    // Reads from three bytes before the end, with -1 as the length.
    ticket->readString(int(size) - 3, -1);
    return 0;
}
