// A UIC 918.3 barcode parsed and read through every record and accessor. The
// first byte picks the input's form: 'P' makes the rest the payload of a
// barcode built here, so that the records behind the zlib stream are reached;
// anything else is taken as the whole barcode.
#include "fuzzsetup.h"

#include "postprocess/tickettokencomparator.h"
#include "tickets/uic9183/rct2ticket.h"
#include "tickets/uic9183/uic9183head.h"
#include "tickets/uic9183/uic9183parser.h"
#include "tickets/uic9183/uic9183ticketlayout.h"

#include <QMetaProperty>
#include <QVariant>

using namespace Tavimo;

namespace {
QByteArray barcodeOf(const QByteArray &payload)
{
    return QByteArray("#UT01108000001") + QByteArray(50, 'S') + "0000" + qCompress(payload).mid(4);
}

// Every property, as scripts and extractor filters read them.
template<typename T>
void readProperties(const T &value)
{
    const auto *mo = &T::staticMetaObject;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        mo->property(i).readOnGadget(&value);
    }
}

void readLayout(const Uic9183TicketLayout &layout, qsizetype payloadSize)
{
    readProperties(layout);
    layout.size();
    layout.text(0, 0, 72, 15);
    layout.text(3, 1, 48, 1);
    layout.text(-5, -5, 200, 3);
    layout.fields(0, 14, 38, 2);
    layout.containedFields(6, 13, 17, 1);
    size_t count = 0;
    for (auto f = layout.firstField(); !f.isNull(); f = f.next()) {
        // every field takes at least 13 bytes of the payload
        FUZZ_CHECK(++count <= size_t(payloadSize / 13 + 1));
        readProperties(f);
    }

    Rct2Ticket ticket(layout);
    ticket.setContextDate(QDateTime({ 2024, 1, 1 }, { 0, 0 }));
    ticket.isValid();
    readProperties(ticket);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (input.startsWith('P')) {
        input = barcodeOf(input.mid(1));
    }

    Uic9183Parser parser;
    parser.parse(input);
    readProperties(parser.header());
    if (!parser.isValid()) {
        return 0;
    }
    const auto payload = parser.payload();
    FUZZ_CHECK(payload.size() <= 1024 * 1024);

    size_t count = 0;
    for (auto block = parser.firstBlock(); !block.isNull(); block = block.nextBlock()) {
        FUZZ_CHECK(++count <= size_t(payload.size() / 12));
        FUZZ_CHECK(block.size() >= 12 && block.contentSize() == block.size() - 12);
        FUZZ_CHECK(block.content() + block.contentSize() <= payload.constData() + payload.size());
        block.version();
        block.contentText();
        readProperties(block);
        readProperties(Uic9183Head(block));
        // a payload of a million bytes holds tens of thousands of records; the
        // walk above must cope with them, the harness reads only the first ones
        if (count <= 64) {
            readLayout(Uic9183TicketLayout(block), payload.size());
            FUZZ_CHECK(!parser.findBlock(block.name()).isNull());
        }
    }

    for (const auto *name :
        { "U_HEAD", "U_TLAY", "U_FLEX", "0080BL", "0080VU", "1154UT", "118199", "XXXXXX", "U_HEA" }) {
        parser.block(QString::fromLatin1(name));
    }
    readProperties(parser);
    readLayout(parser.ticketLayout(), payload.size());
    TicketTokenComparator::isSame(QVariant(input), QVariant(input));
    return 0;
}
