/*
 * Runs the extractor program once per row on a small document and checks which libraries it loads
 * at run time. The data function builds the documents in memory, each with the libraries expected
 * for it; the test function writes one to the temporary directory, passes its path as the last
 * argument and leaves the run to loadedLibraries(). That helper turns on the dynamic loader's
 * trace and picks the names out of the error output. The standard output goes back to the test,
 * which looks there for a text the row may give as a sign that the document was understood.
 */
#include "shared/ticketdocuments.h"
// After the Qt string headers, which give its byte arrays their operator+.
#include "shared/bookingpage.h"
#include "shared/programrun.h"
#include "shared/testfiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace TestSupport;

// The libraries of single formats are loaded when a document first needs
// them: which ones the program loads, by the dynamic loader's own account.
class ExtractorLibrariesTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // The short names of the libraries the program's library loaded itself.
    static QStringList loadedLibraries(const QStringList &args, QByteArray &output)
    {
        // With LD_DEBUG=files glibc's loader reports the objects it opens on standard error, which
        // keeps the trace apart from the results on standard output.
        const auto run = runProgram(QStringLiteral(TAVIMO_EXTRACTOR_PROGRAM), args, { { u"LD_DEBUG"_s, u"files"_s } });
        if (run.exitCode != 0) {
            // No library name can equal this text, so the caller's comparison fails even for rows
            // that expect an empty list.
            return { u"(program failed)"_s };
        }
        output = run.out;
        // The loader writes "dynamically loaded by" for dlopen() and "needed by" for link-time
        // dependencies, so what a loaded library pulls in itself does not match. The lazy first
        // group leaves a version to the second: libgmime-3.0.so.0 yields libgmime.
        static const QRegularExpression loaded(u"file=(lib[A-Za-z0-9_+-]+?)(-[0-9.]+)?\\.so\\S* \\[0\\]; +dynamically loaded by \\S*libtavimo"_s);
        QStringList names;
        for (const auto &match : loaded.globalMatch(QString::fromLocal8Bit(run.err))) {
            names.push_back(match.captured(1));
        }
        // Rows must list their libraries in this case-sensitive order: libZXing comes before
        // libpoppler, as 'Z' sorts before 'p'.
        names.sort();
        names.removeDuplicates();
        return names;
    }

    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        writeFile(path, content);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
#ifndef TAVIMO_TEST_LOAD_ON_DEMAND
        // A skip in initTestCase() skips every row, not just this function.
        QSKIP("this build links every library at start");
#endif
        QVERIFY(m_dir.isValid());
    }

    void librariesPerDocument_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("extraArgs");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QByteArray>("found");

        const QString bcbp = oneLegBoardingPass();
        QTest::newRow("capabilities") << QString() << QByteArray() << QStringList { u"--capabilities"_s }
                                      << QStringList() << QByteArray("Engine version");
        // A boarding pass names the day of the flight but not the year, which the context date
        // supplies.
        QTest::newRow("barcode text") << u"pass.txt"_s << bcbp.toLatin1()
                                      << QStringList { u"--context-date"_s, u"2024-05-01T00:00:00"_s }
                                      << QStringList() << QByteArray("FlightReservation");
        QTest::newRow("pdf") << u"ticket.pdf"_s << pdfWithBarcode(aztecCode(railTicketBarcode()), "Fahrkarte")
                             << QStringList() << QStringList { u"libZXing"_s, u"libpoppler"_s }
                             << QByteArray("TrainReservation");
        QTest::newRow("html") << u"booking.html"_s << bookingConfirmationHtml(0) << QStringList()
                              << QStringList { u"libxml2"_s } << QByteArray("Q7XK2P");
        // An empty text is contained in any output, so this row rests on the exit code and the
        // library list.
        QTest::newRow("calendar") << u"talk.ics"_s
                                  << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Calendar//EN\r\n"
                                                "BEGIN:VEVENT\r\nUID:talk-1\r\nDTSTAMP:20270101T000000Z\r\n"
                                                "SUMMARY:Talk\r\nDTSTART:20270305T180000Z\r\nEND:VEVENT\r\n"
                                                "END:VCALENDAR\r\n")
                                  << QStringList() << QStringList { u"libical"_s } << QByteArray();
        QTest::newRow("e-mail") << u"mail.eml"_s
                                << QByteArray("From: Example Airways <booking@example.org>\nSubject: Your flight\n"
                                              "MIME-Version: 1.0\nContent-Type: text/html; charset=utf-8\n\n"
                                    + bookingConfirmationHtml(0) + "\n")
                                << QStringList() << QStringList { u"libgmime"_s, u"libxml2"_s }
                                << QByteArray("Q7XK2P");
        // Scripts need the script engine: Qt Qml, which brings Qt Network.
        QFile confirmation(QStringLiteral(TAVIMO_TEST_DATA_DIR "/data/train-confirmation.txt"));
        QVERIFY(confirmation.open(QIODevice::ReadOnly));
        // Qt Network is a link-time dependency of Qt Qml, so the trace does not show it as loaded
        // by the program's library and the row leaves it out.
        QTest::newRow("script extractor")
            << u"train-confirmation.txt"_s << confirmation.readAll()
            << QStringList { u"--additional-search-path"_s, QStringLiteral(TAVIMO_TEST_DATA_DIR "/data/extractors") }
            << QStringList { u"libQt6Qml"_s } << QByteArray("TRX4Q2");
        // The pass carries its barcode as text, not as an image, so no barcode reader is expected
        // next to libzip.
        QTest::newRow("wallet pass") << u"pass.pkpass"_s << walletBoardingPass(u"S1"_s, bcbp) << QStringList()
                                     << QStringList { u"libzip"_s } << QByteArray("FlightReservation");
    }

    void librariesPerDocument()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, extraArgs);
        QFETCH(QStringList, expected);
        QFETCH(QByteArray, found);

        QStringList args = extraArgs;
        if (!fileName.isEmpty()) {
            const QString path = write(fileName, content);
            QVERIFY(!path.isEmpty());
            args.push_back(path);
        }
        QByteArray output;
        // This call also fills the output, so it has to come before the check of the text.
        QCOMPARE(loadedLibraries(args, output), expected);
        QVERIFY2(output.contains(found), output.constData());
    }
};

QTEST_GUILESS_MAIN(ExtractorLibrariesTest)
#include "tst_extractorlibraries.moc"
