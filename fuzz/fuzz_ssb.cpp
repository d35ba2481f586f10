// ERA SSB data, raw or in base64: every property and date of the ticket read from it.
#include "fuzzsetup.h"

#include "tickets/ssb/ssbticketreader.h"
#include "tickets/ssb/ssbv1ticket.h"
#include "tickets/ssb/ssbv2ticket.h"
#include "tickets/ssb/ssbv3ticket.h"

#include <QDateTime>
#include <QMetaProperty>

using namespace Tavimo;

// Reads a ticket from the input after its first byte and, depending on which of the three ticket
// classes comes back, checks its validity, reads its properties through the meta-object and
// resolves its dates against a fixed context. The reader's result is a QVariant, whose type alone
// decides the branch.
template<typename T>
static void readAll(const T &ticket)
{
    const auto &mo = T::staticMetaObject;
    // Starting at propertyOffset() leaves out properties inherited from a base class.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        mo.property(i).readOnGadget(&ticket);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The selector byte must exist; a single byte is enough and leaves the ticket data empty.
    if (size < 1) {
        return 0;
    }
    // The first byte picks the version override, as the document processor may.
    const int versionOverride = data[0] % 5;
    const auto bytes = QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    SSBTicketReader::maybeSSB(bytes);
    const auto ticket = SSBTicketReader::read(bytes, versionOverride);
    // An hour before the new year, so that dates given without a year are resolved next to a year
    // boundary.
    const QDateTime context(QDate(2024, 12, 31), QTime(23, 0));
    if (ticket.metaType() == QMetaType::fromType<SSBv1Ticket>()) {
        const auto t = ticket.value<SSBv1Ticket>();
        FUZZ_CHECK(t.isValid());
        readAll(t);
        t.firstDayOfValidity(context);
        t.departureTime(context);
    } else if (ticket.metaType() == QMetaType::fromType<SSBv2Ticket>()) {
        const auto t = ticket.value<SSBv2Ticket>();
        // Passenger counts must stay below 100 in any ticket the reader hands out.
        FUZZ_CHECK(t.isValid() && t.numberOfAdultPassengers() < 100 && t.numberOfChildPassengers() < 100);
        readAll(t);
        t.firstDayOfValidity(context);
        t.lastDayOfValidity(context);
    } else if (ticket.metaType() == QMetaType::fromType<SSBv3Ticket>()) {
        const auto t = ticket.value<SSBv3Ticket>();
        FUZZ_CHECK(t.isValid());
        readAll(t);
        t.issueDate(context);
        t.type1DepartureDay(context);
        t.type2ValidFrom(context);
        t.type2ValidUntil(context);
        t.type3ValidFrom(context);
        t.type3ValidUntil(context);
    } else {
        // A failed read must give a null QVariant, not some further type.
        FUZZ_CHECK(ticket.isNull());
    }
    return 0;
}
