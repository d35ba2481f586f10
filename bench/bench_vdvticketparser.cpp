// Decoding the test PKI's VDV barcode and RSP-6 texts, and walking BER elements.
#include "tickets/rsp6/rsp6decoder.h"
#include "tickets/vdv/berelement.h"
#include "tickets/vdv/vdvticketparser.h"

#include "shared/benchmain.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Tavimo;

namespace {
const QString PkiDir = QStringLiteral(TAVIMO_BENCH_DATA_DIR "/../tests/tickets/testpki");

// The path must start with a slash, because it is appended directly to PkiDir. A file that cannot
// be opened ends the whole program through qFatal(), so no benchmark goes on without its input.
QByteArray readFile(const QString &path)
{
    QFile f(PkiDir + path);
    if (!f.open(QFile::ReadOnly)) {
        qFatal("missing %s", qPrintable(path));
    }
    return f.readAll();
}
} // namespace

static void berWalk(benchmark::State &state)
{
    const auto data = readFile(QStringLiteral("/vdv/tickets/valid.bin"));
    for (auto _ : state) {
        int n = 0;
        // Walks two levels, the top elements and their direct children; deeper ones are not
        // entered. An invalid element ends each level. Summing the sizes gives a result that keeps
        // the loops from being optimized away.
        for (auto e = BER::Element(data); e.isValid(); e = e.next()) {
            for (auto c = e.first(); c.isValid(); c = c.next()) {
                n += c.contentSize();
            }
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(berWalk);

static void vdvMaybe(benchmark::State &state)
{
    const auto data = readFile(QStringLiteral("/vdv/tickets/valid.bin"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(VdvTicketParser::maybeVdvTicket(data));
    }
}
BENCHMARK(vdvMaybe);

// three RSA recoveries and two CA file reads per barcode
static void vdvParse(benchmark::State &state)
{
    // The message handler is process-wide and stays in place after this benchmark. It drops log
    // messages, whose output would otherwise be part of the measured time.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Set before the first parse, which needs the CA files from this directory.
    VdvTicketParser::setCertificateDirectory(PkiDir + QLatin1String("/vdv/certs"));
    const auto data = readFile(QStringLiteral("/vdv/tickets/valid.bin"));
    for (auto _ : state) {
        VdvTicketParser parser;
        if (!parser.parse(data)) {
            state.SkipWithError("parse failed");
        }
    }
}
BENCHMARK(vdvParse);

static void rsp6Decode(benchmark::State &state)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    Rsp6Decoder::setKeyDirectory(PkiDir + QLatin1String("/rsp6/keys"));
    // The file is a JSON object with a description of each ticket as its key. If the key used
    // below is missing, the chained conversions yield an empty text, not an error, so it must
    // match the file exactly.
    const auto tickets = QJsonDocument::fromJson(readFile(QStringLiteral("/rsp6/tickets.json"))).object();
    // two keys in the issuer's file: the first fails, the second opens it
    const auto text = tickets.value(QLatin1String("type 1, second key of its issuer"))
                          .toObject()
                          .value(QLatin1String("text"))
                          .toString()
                          .toLatin1();
    for (auto _ : state) {
        if (Rsp6Decoder::decode(text).isEmpty()) {
            state.SkipWithError("decode failed");
        }
    }
}
BENCHMARK(rsp6Decode);

TAVIMO_BENCHMARK_MAIN()
