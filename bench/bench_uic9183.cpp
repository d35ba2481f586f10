/*
 * Times the reading of a UIC 918.3 ticket barcode in two stages, on a barcode that
 * typicalBarcode() builds in memory. The first benchmark parses it anew in each iteration, walks
 * its records, and reads the head and a few ticket facts. The second parses it once and times only
 * the field readers of the RCT2 ticket, so parsing and reading can be judged apart.
 */
#include "shared/benchmain.h"
#include "shared/uic9183writer.h"
#include "tickets/uic9183/rct2ticket.h"
#include "tickets/uic9183/uic9183head.h"
#include "tickets/uic9183/uic9183parser.h"

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;
using TestSupport::Uic9183Writer;

namespace {
// A ticket of the usual size: U_HEAD, a vendor record and a filled RCT2 layout.
QByteArray typicalBarcode()
{
    // Each field is row, column, width and text: the first covers columns 14 to 51 of row 0, and
    // the next begins at 52. Rows 6 and 7 hold the outbound and return trips under the headings of
    // row 5, and row 8 names train 123, coach 5 and seats 45 and 46. Moving a text can change what
    // the readers below return.
    const QList<TestSupport::Uic9183LayoutField> fields {
        { 0, 14, 38, u"TICKET + RESERVATION"_s },
        { 0, 52, 19, u"Erika Mustermann"_s },
        { 1, 14, 38, u"Flexpreis"_s },
        { 3, 1, 48, u"Gültig vom 01.02.2024 bis 03.02.2024"_s },
        { 4, 1, 40, u"1 Erwachsener, BahnCard 25"_s },
        { 5, 1, 70, u"Hinfahrt   Abfahrt  Von            Nach          Ankunft  Klasse"_s },
        { 6, 1, 5, u"01.02"_s },
        { 6, 7, 5, u"10:15"_s },
        { 6, 13, 17, u"Berlin Hbf"_s },
        { 6, 34, 17, u"München Hbf"_s },
        { 6, 52, 5, u"01.02"_s },
        { 6, 58, 5, u"14:30"_s },
        { 6, 66, 5, u"2"_s },
        { 7, 1, 5, u"03.02"_s },
        { 7, 7, 5, u"16:00"_s },
        { 7, 13, 17, u"München Hbf"_s },
        { 7, 34, 17, u"Berlin Hbf"_s },
        { 7, 52, 5, u"03.02"_s },
        { 7, 58, 5, u"20:45"_s },
        { 7, 66, 5, u"2"_s },
        { 8, 0, 72, u"ZUG 123 ICE WAGEN 5 PLATZ 45, 46"_s },
        { 9, 32, 39, u"Großraum, Fenster"_s },
        { 11, 1, 60, u"Zugbindung aufgehoben bei Verspätung"_s },
        { 13, 52, 19, u"***EUR 49,90***"_s },
    };
    // The vendor record's 120 filler bytes sit between head and layout, so the walk over the
    // blocks has to step across them.
    return Uic9183Writer::barcode(Uic9183Writer::head("1080", "ABC123", "010220240800")
        + Uic9183Writer::record("0080VU", 1, QByteArray(120, 'v')) + Uic9183Writer::layout(fields));
}
} // namespace

// What the document processor does with a barcode before it reads the ticket facts.
static void parseContainer(benchmark::State &state)
{
    const auto data = typicalBarcode();
    for (auto _ : state) {
        Uic9183Parser parser;
        parser.parse(data);
        int records = 0;
        // A null block marks the end. The count only gives the walk a result, so that it is not
        // optimized away.
        for (auto b = parser.firstBlock(); !b.isNull(); b = b.nextBlock()) {
            ++records;
        }
        benchmark::DoNotOptimize(records);
        const Uic9183Head head(parser.findBlock(Uic9183Head::RecordId));
        benchmark::DoNotOptimize(head.issuingDateTime());
        const auto ticket = parser.rct2Ticket();
        benchmark::DoNotOptimize(ticket.isValid());
        benchmark::DoNotOptimize(ticket.type());
        benchmark::DoNotOptimize(ticket.outboundDepartureStation());
        benchmark::DoNotOptimize(ticket.outboundDepartureTime());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(parseContainer);

// Every RCT2 reader once, as the processor fills a reservation (price scanning aside).
static void readRct2Ticket(benchmark::State &state)
{
    // Parsed outside the loop and kept in scope for as long as the ticket taken from it.
    Uic9183Parser parser;
    parser.parse(typicalBarcode());
    const auto ticket = parser.rct2Ticket();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ticket.firstDayOfValidity());
        benchmark::DoNotOptimize(ticket.title());
        benchmark::DoNotOptimize(ticket.passengerName());
        benchmark::DoNotOptimize(ticket.outboundDepartureTime());
        benchmark::DoNotOptimize(ticket.outboundArrivalTime());
        benchmark::DoNotOptimize(ticket.outboundDepartureStation());
        benchmark::DoNotOptimize(ticket.outboundArrivalStation());
        benchmark::DoNotOptimize(ticket.outboundClass());
        benchmark::DoNotOptimize(ticket.trainNumber());
        benchmark::DoNotOptimize(ticket.coachNumber());
        benchmark::DoNotOptimize(ticket.seatNumber());
    }
    // One item is a full pass over the eleven readers, not a single field.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(readRct2Ticket);

TAVIMO_BENCHMARK_MAIN();
