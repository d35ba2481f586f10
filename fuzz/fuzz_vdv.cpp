// A VDV barcode through the sniff test and the certificate chain (with the test
// PKI's CA certificates), and the same bytes read as a recovered ticket message.
#include "fuzzsetup.h"

#include "model/person.h"
#include "tickets/vdv/vdvticket.h"
#include "tickets/vdv/vdvticketbasicdata.h"
#include "tickets/vdv/vdvticketcommontransactiondata.h"
#include "tickets/vdv/vdvticketheader.h"
#include "tickets/vdv/vdvticketissuedata.h"
#include "tickets/vdv/vdvticketparser.h"
#include "tickets/vdv/vdvtickettrailer.h"

#include <QFileInfo>

using namespace Tavimo;

namespace {
// Reads tickets on two routes: the raw bytes are first taken directly as a ticket, which reaches
// the field decoding without any certificate, and then go through the parser, whose ticket is read
// the same way when parsing succeeds.
void readTicket(const VdvTicket &ticket)
{
    // The calls below use the returned header, transaction, issue and trailer pointers without
    // testing them, so an invalid ticket has to stop here.
    if (!ticket.isValid()) {
        return;
    }
    ticket.header()->validityBegin();
    ticket.commonTransactionData()->transactionDateTime();
    ticket.issueData()->samId();
    ticket.trailer()->version();
    ticket.productSpecificTransactionData().contentSize();
    ticket.beginDateTime();
    ticket.endDateTime();
    ticket.serviceClass();
    ticket.person();
    ticket.ticketNumber();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A static initialiser runs once per process, on the first input and before any parser is
    // made. The path derives from __FILE__, so the source tree must still be in place when the
    // fuzzer runs.
    static const bool once = [] {
        const auto source = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath();
        VdvTicketParser::setCertificateDirectory(source + QLatin1String("/../tests/tickets/testpki/vdv/certs"));
        return true;
    }();
    Q_UNUSED(once);

    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    readTicket(VdvTicket(bytes, bytes));

    VdvTicketParser::maybeVdvTicket(bytes);
    VdvTicketParser parser;
    if (parser.parse(bytes)) {
        // A successful parse must come with a valid ticket.
        FUZZ_CHECK(parser.ticket().isValid());
        readTicket(parser.ticket());
    }
    return 0;
}
