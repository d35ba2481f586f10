/*
 * Checks the reservations that the extractor program prints for railway tickets and wallet passes.
 * Each row builds its document in memory: a barcode drawn into a PNG or a PDF page, a pass, or an
 * archive of passes. extract() writes it to the temporary directory, runs the program on it and
 * parses the standard output as a JSON array. Every expected pair is then split into an element
 * index, a path and a value, and valueAt() follows the path through that element.
 */
#include "shared/bitwriter.h"
#include "shared/programrun.h"
#include "shared/testfiles.h"
#include "shared/ticketdocuments.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace TestSupport;

// Railway ticket barcodes and wallet passes through the installed program, as
// files the test writes itself.
class ExtractorTicketsTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // N comes from the array type, so the data is copied in full length, zero bytes included.
    template<std::size_t N>
    static QByteArray fixture(const unsigned char (&data)[N])
    {
        return QByteArray(reinterpret_cast<const char *>(data), qsizetype(N));
    }

    // The results give a binary Aztec code as this prefix and the Base64 of its raw bytes, so
    // comparing the token shows that the bytes came through the image unchanged.
    static QString token(const QByteArray &raw) { return u"aztecbin:"_s + QString::fromLatin1(raw.toBase64()); }

    static ProgramRun run(const QStringList &args)
    {
        return runProgram(QStringLiteral(TAVIMO_EXTRACTOR_PROGRAM), args);
    }

    QString write(const QString &name, const QByteArray &data) const
    {
        const auto path = m_dir.filePath(name);
        writeFile(path, data);
        return path;
    }

    // A DOSIPAS frame, signed at level 1, with the same FCB data.
    static QByteArray dosipasBarcode()
    {
        // The fields follow each other without padding or names, as in unaligned PER, so a reader
        // finds them by position alone: order and widths must stay as they are. Bits announcing
        // optional fields precede the fields themselves.
        TestSupport::BitWriter w;
        w.write(0, 1);
        w.writeIA5("U1");
        w.write(0b10, 2);
        w.write(0b10000000, 8);
        // A number from 1 to 32000 takes 15 bits in this encoding and is stored as its distance
        // from the lower bound, here 1079.
        w.writeConstrained(1080, 1, 32000);
        w.writeLength(1);
        w.writeIA5("FCB3");
        w.writeOctets(fixture(reservation_v3));
        // Filler in place of a computed signature; the row compares the ticket data and the token,
        // not a signature check.
        w.writeOctets(QByteArray(32, 'S'));
        return w.data();
    }

    static QString valueAt(const QJsonObject &object, const QString &path)
    {
        QJsonValue value = object;
        for (const auto &key : path.split(u'.')) {
            bool isIndex = false;
            // A numeric part picks an array entry, any other part an object member. A step that
            // finds nothing gives an undefined value, and the steps after it keep it undefined.
            const auto index = key.toInt(&isIndex);
            value = isIndex ? value.toArray().at(index) : value.toObject().value(key);
        }
        // Values with a type of their own, such as times with a time zone, are objects that hold
        // the plain text under "@value".
        if (value.isObject()) {
            value = value.toObject().value(u"@value"_s);
        }
        if (value.isUndefined()) {
            // Lets a row demand that something is absent: "0.subjectOf.1=-" holds only if there is
            // no second entry.
            return u"-"_s;
        }
        return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // "index.path=value" pairs the results must hold.
    void extract_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");

        const QStringList train { u"0.@type=TrainReservation"_s, u"0.reservationNumber=RES1"_s,
            u"0.reservationFor.departureStation.name=Frankfurt(Main)Hbf"_s,
            u"0.reservationFor.arrivalStation.name=Paris Est"_s,
            u"0.reservationFor.arrivalStation.identifier=uic:8700011"_s,
            u"0.reservationFor.departureTime=2024-05-12T10:00:00+02:00"_s,
            u"0.reservationFor.arrivalTime=2024-05-12T16:00:00+02:00"_s };
        const auto uic = railTicketBarcode();
        // The three railway rows share one list of expected values and differ only in the token,
        // which follows the raw bytes of the code.
        QTest::newRow("UIC 918.3 Aztec code in a PNG")
            << u"ticket.png"_s << BarcodeImage::png(BarcodeImage::image(aztecCode(uic))) << 1
            << train + QStringList { u"0.reservedTicket.ticketToken="_s + token(uic) };
        QTest::newRow("UIC 918.3 Aztec code on a PDF page")
            << u"ticket.pdf"_s << pdfWithBarcode(aztecCode(uic), "Fahrkarte") << 1
            << train + QStringList { u"0.reservedTicket.ticketToken="_s + token(uic) };
        const auto dosipas = dosipasBarcode();
        QTest::newRow("DOSIPAS Aztec code in a PNG")
            << u"dosipas.png"_s << BarcodeImage::png(BarcodeImage::image(aztecCode(dosipas))) << 1
            << train + QStringList { u"0.reservedTicket.ticketToken="_s + token(dosipas) };

        const auto bcbp = oneLegBoardingPass();
        const QStringList flight { u"0.@type=FlightReservation"_s, u"0.reservationNumber=ABC123"_s,
            u"0.reservationFor.departureAirport.iataCode=FRA"_s, u"0.reservationFor.arrivalAirport.iataCode=LHR"_s,
            u"0.reservationFor.flightNumber=902"_s, u"0.reservationFor.departureDay=2024-05-02"_s,
            u"0.reservedTicket.ticketToken=pdf417:"_s + bcbp, u"0.subjectOf.0=pkpass://pass.example.airline/SER-1"_s,
            u"0.subjectOf.1=-"_s, u"0.pkpassSerialNumber=SER-1"_s,
            u"0.pkpassPassTypeIdentifier=pass.example.airline"_s };
        QTest::newRow("wallet pass with a boarding-pass barcode")
            << u"boarding.pkpass"_s << walletBoardingPass(u"SER-1"_s, bcbp) << 1 << flight;

        // The flight number goes in as 0904 and is expected as 904, without the leading zero.
        const auto second = oneLegBoardingPass(u"XYZ789"_s, u"0904"_s);
        // An archive whose entries are passes, archives themselves; the row expects the results in
        // the order the passes are added here.
        const auto bundle = ZipTest::ZipWriter()
                                .add("a.pkpass", walletBoardingPass(u"SER-1"_s, bcbp))
                                .add("b.pkpass", walletBoardingPass(u"SER-2"_s, second))
                                .write();
        QTest::newRow("bundle of two passes")
            << u"boarding.pkpasses"_s << bundle << 2
            << QStringList { u"0.reservationNumber=ABC123"_s, u"0.subjectOf.0=pkpass://pass.example.airline/SER-1"_s,
                   u"1.@type=FlightReservation"_s, u"1.reservationNumber=XYZ789"_s,
                   u"1.reservationFor.flightNumber=904"_s, u"1.subjectOf.0=pkpass://pass.example.airline/SER-2"_s };
    }
    void extract()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        QFETCH(QStringList, expected);

        // The context date is fixed because the boarding pass has no year: seen from April 2024,
        // its flight falls on 2024-05-02, whenever the test runs.
        const auto r = run({ u"--context-date"_s, u"2024-04-01T12:00:00+02:00"_s, write(fileName, data) });
        QCOMPARE(r.exitCode, 0);
        const auto result = QJsonDocument::fromJson(r.out).array();
        // A failed QCOMPARE leaves the function at once, so the output is printed before it.
        if (result.size() != count) {
            qWarning().noquote() << r.out << r.err;
        }
        QCOMPARE(result.size(), count);
        for (const auto &pair : expected) {
            // Both searches take the first hit, so dots and the '=' padding of Base64 stay in the
            // value. "0.subjectOf.1=-" has its dot at 1 and its '=' at 13, which gives index 0,
            // the 11 characters "subjectOf.1" and the value "-".
            const auto eq = pair.indexOf(u'=');
            const auto dot = pair.indexOf(u'.');
            const auto got = valueAt(result.at(pair.left(dot).toInt()).toObject(), pair.mid(dot + 1, eq - dot - 1));
            if (got != pair.mid(eq + 1)) {
                qWarning().noquote() << r.out;
            }
            QCOMPARE(got, pair.mid(eq + 1));
        }
    }
};

QTEST_GUILESS_MAIN(ExtractorTicketsTest)
#include "tst_extractortickets.moc"
