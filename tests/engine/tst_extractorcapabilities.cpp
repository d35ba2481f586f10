/*
 * Holds the capability text to its shape, eight newline-terminated lines with a label column of
 * fixed width, and then each line to a pattern of its own. The row number in the data table is the
 * index of the line in the text, so adding or reordering lines affects both tests.
 */
#include "engine/extractorcapabilities.h"

#include <QRegularExpression>
#include <QTest>

using namespace Tavimo;
using namespace Qt::StringLiterals;

class ExtractorCapabilitiesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layout()
    {
        const auto text = ExtractorCapabilities::capabilitiesString();
        QVERIFY(text.endsWith(u'\n'));
        // Without dropping the final newline, split() would yield an empty ninth entry and the
        // count would fail.
        const auto lines = QStringView(text).chopped(1).split(u'\n');
        QCOMPARE(lines.size(), 8);
        for (const auto &line : lines) {
            // Labels are padded to 20 characters so the values line up.
            QCOMPARE(line.mid(20, 2), u": "_s);
            QVERIFY(!line.mid(22).isEmpty());
        }
    }

    void lines_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("pattern");

        // Escaping keeps the dots of a version from matching other characters, and anchoring makes
        // extra text on the line a failure.
        const auto exactly
            = [](const QString &s) { return QRegularExpression::anchoredPattern(QRegularExpression::escape(s)); };
        QTest::newRow("engine version") << 0 << u"^Engine version      : \\d+\\.\\d+\\.\\d+$"_s;
        QTest::newRow("Qt version is the running one")
            << 1 << exactly(u"Qt version          : "_s + QString::fromLatin1(qVersion()));
        QTest::newRow("HTML support") << 2 << exactly(u"HTML support        : libxml2"_s);
        QTest::newRow("PDF support with version") << 3 << u"^PDF support         : poppler \\(\\d+\\.\\d+\\.\\d+\\)$"_s;
        // The third number is optional: (3.0) passes as well as (3.0.18).
        QTest::newRow("iCal support with version") << 4 << u"^iCal support        : libical \\(\\d+\\.\\d+(\\.\\d+)?\\)$"_s;
        QTest::newRow("barcode decoder with version")
            << 5 << u"^Barcode decoder     : ZXing \\(\\d+\\.\\d+\\.\\d+\\)$"_s;
        QTest::newRow("no phone number decoder") << 6 << exactly(u"Phone number decoder: not available"_s);
        QTest::newRow("extractor count in decimal") << 7 << u"^Extractors          : \\d+$"_s;
    }

    void lines()
    {
        QFETCH(int, line);
        QFETCH(QString, pattern);

        const auto lines = ExtractorCapabilities::capabilitiesString().split(u'\n');
        // Guards at(), which must not be called past the end of the list.
        QVERIFY(line < lines.size());
        QVERIFY2(QRegularExpression(pattern).match(lines.at(line)).hasMatch(), qPrintable(lines.at(line)));
    }
};

QTEST_GUILESS_MAIN(ExtractorCapabilitiesTest)

#include "tst_extractorcapabilities.moc"
