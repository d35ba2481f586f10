/*
 * Checks how the text fields of a U_TLAY record are read, placed on a grid of rows and columns,
 * and selected by rectangle. The layoutOf() helpers wrap content into a record and hand it to
 * Uic9183TicketLayout, either from a list of fields or from raw bytes that may be malformed.
 * Fields are reached by walking from firstField() with next() or through the layout's own queries,
 * and both ways have to agree. Warnings collect in a shared list that is cleared before each test
 * or row.
 */
#include "shared/messagecollector.h"
#include "shared/uic9183writer.h"
#include "tickets/uic9183/uic9183parser.h"
#include "tickets/uic9183/uic9183ticketlayout.h"

#include <QRegularExpression>
#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;
using TestSupport::Uic9183LayoutField;
using TestSupport::Uic9183Writer;

using FieldList = QList<Uic9183LayoutField>;
// Lets the list travel through the QVariant-based test columns; it has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(FieldList)

namespace {
Uic9183TicketLayout layoutOf(const QByteArray &content, int version = 1)
{
    // The record is a temporary, so the returned layout must keep the bytes alive by itself.
    return Uic9183TicketLayout(Uic9183Block(Uic9183Writer::record("U_TLAY", version, content), 0));
}

Uic9183TicketLayout layoutOf(const FieldList &fields)
{
    return layoutOf(Uic9183Writer::layoutContent("RCT2", fields));
}

QStringList takeWarnings()
{
    return std::exchange(TestSupport::MessageCollector::messages, {});
}

// Reduces fields to their texts, in the order given, so that a failed comparison prints something
// readable.
QStringList texts(const std::vector<Uic9183TicketLayoutField> &fields)
{
    QStringList result;
    for (const auto &f : fields) {
        result.push_back(f.text());
    }
    return result;
}
} // namespace

class Uic9183TicketLayoutTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestSupport::MessageCollector::install({ QtWarningMsg }); }
    void cleanupTestCase() { TestSupport::MessageCollector::uninstall(); }
    void init() { takeWarnings(); }

    void testFields()
    {
        // The initialiser runs row, column, width, text, then optionally height and format; the
        // second field leaves those two out and gets a height of 1.
        const auto layout = layoutOf(FieldList { { 3, 14, 20, u"Zürich HB"_s, 2, '1' }, { 7, 0, 0, u"x"_s } });
        QVERIFY(layout.isValid());
        QCOMPARE(layout.type(), u"RCT2"_s);
        auto field = layout.firstField();
        QVERIFY(!field.isNull());
        QCOMPARE(field.row(), 3);
        QCOMPARE(field.column(), 14);
        QCOMPARE(field.height(), 2);
        QCOMPARE(field.width(), 20);
        QCOMPARE(field.format(), 1);
        // The ü takes two bytes in UTF-8, so 9 characters make 10.
        QCOMPARE(field.size(), 10); // bytes, not characters
        QCOMPARE(field.text(), u"Zürich HB"_s);
        field = field.next();
        QCOMPARE(field.text(), u"x"_s);
        QVERIFY(field.next().isNull());
        // The extent is the largest end in each direction: 14 + 20 = 34 columns from the first
        // field, 7 + 1 = 8 rows from the second.
        QCOMPARE(layout.size(), QSize(34, 8));
        QCOMPARE(takeWarnings(), QStringList());
    }

    void testText_data()
    {
        QTest::addColumn<FieldList>("fields");
        QTest::addColumn<QRect>("area"); // x = column, y = row
        QTest::addColumn<QString>("text");

        // Five blanks lead up to column 5, then the text follows in full, beyond both the field's
        // 30 columns and the area's 20.
        QTest::newRow("field right of the left edge is placed, not clipped")
            << FieldList { { 1, 5, 30, u"a text longer than twenty characters"_s } } << QRect(0, 1, 20, 1)
            << u"     a text longer than twenty characters"_s;
        // The area starts 3 columns into the field, so 3 characters are skipped and the 4 that fit
        // the width are kept.
        QTest::newRow("field left of the edge is cut to the width")
            << FieldList { { 2, 0, 10, u"abcdefghij"_s } } << QRect(3, 2, 4, 1) << u"defg"_s;
        // The second field is preceded by 10 blanks counted from the left edge, not from the end
        // of the first, so xyz begins at column 13 rather than 10.
        QTest::newRow("second field after its own offset from the edge") << FieldList { { 0, 0, 3, u"abc"_s },
            { 0, 10, 3, u"xyz"_s } } << QRect(0, 0, 30, 1) << u"abc          xyz"_s;
        QTest::newRow("line feed spreads over the next row")
            << FieldList { { 0, 0, 5, u"ab\ncd"_s } } << QRect(0, 0, 5, 2) << u"ab\ncd"_s;
        QTest::newRow("rows above the rectangle skipped")
            << FieldList { { 0, 0, 5, u"ab\ncd\nef"_s, 3 } } << QRect(0, 1, 5, 1) << u"cd"_s;
        // The second line of text would fall into row 1, but with a height of 1 the field covers
        // row 0 only and is not looked at.
        QTest::newRow("height alone decides the overlap")
            << FieldList { { 0, 0, 5, u"ab\ncd"_s } } << QRect(0, 1, 5, 1) << QString();
        // Rows are joined by line feeds whether or not they hold text, so three empty rows give
        // two of them.
        QTest::newRow("empty area of three rows")
            << FieldList { { 0, 0, 5, u"ab"_s } } << QRect(0, 5, 5, 3) << u"\n\n"_s;
        // Its six characters let the field cover columns 2 to 7. The area begins at 6, so 6 - 2 =
        // 4 characters are skipped and ef remains.
        QTest::newRow("width 00 takes the text length")
            << FieldList { { 0, 2, 0, u"abcdef"_s } } << QRect(6, 0, 10, 1) << u"ef"_s;
        // The declared width of 20 makes the field overlap, but skipping 3 characters of a
        // 2-character text leaves nothing.
        QTest::newRow("part shorter than the cut")
            << FieldList { { 0, 0, 20, u"ab"_s } } << QRect(3, 0, 10, 1) << QString();
        QTest::newRow("field of two rows") << FieldList { { 4, 0, 5, u"ab"_s, 2 } } << QRect(0, 5, 5, 1) << QString();
        // The distance between area and field is two billion rows, which must not lead to anything
        // but one empty row.
        QTest::newRow("rows far outside")
            << FieldList { { 0, 0, 5, u"ab"_s } } << QRect(0, -2000000000, 5, 1) << QString();
    }
    void testText()
    {
        QFETCH(FieldList, fields);
        QFETCH(QRect, area);
        QFETCH(QString, text);
        // text() takes the row before the column, hence y before x.
        QCOMPARE(layoutOf(fields).text(area.y(), area.x(), area.width(), area.height()), text);
    }

    void testSelection_data()
    {
        QTest::addColumn<FieldList>("fields");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QStringList>("overlapping");
        QTest::addColumn<QStringList>("contained");

        // The field ends before column 13 + 18 = 31 and the area before 13 + 17 = 30. One column
        // too many is tolerated; the row below exceeds by three and is not.
        QTest::newRow("one column past the edge still contained")
            << FieldList { { 6, 13, 18, u"a"_s } } << QRect(13, 6, 17, 1) << QStringList { u"a"_s }
            << QStringList { u"a"_s };
        QTest::newRow("three columns past the edge")
            << FieldList { { 6, 13, 20, u"a"_s } } << QRect(13, 6, 17, 1) << QStringList { u"a"_s } << QStringList();
        // The field covers rows 6 and 7, the area row 6 alone, and a single extra row already
        // rules out containment.
        QTest::newRow("no allowance for rows")
            << FieldList { { 6, 13, 5, u"a"_s, 2 } } << QRect(13, 6, 17, 1) << QStringList { u"a"_s } << QStringList();
        // Eight characters reach column 7 and so touch the area starting at 5, but the field
        // begins left of it and is not contained. The z at column 20 lies outside altogether.
        QTest::newRow("width 00 counts its text")
            << FieldList { { 0, 0, 0, u"abcdefgh"_s }, { 0, 20, 0, u"z"_s } } << QRect(5, 0, 10, 1)
            << QStringList { u"abcdefgh"_s } << QStringList();
        // Fields come back as stored in the record, not sorted by position: b stands lower and
        // further right, yet first.
        QTest::newRow("record order kept")
            << FieldList { { 1, 9, 2, u"b"_s }, { 0, 0, 2, u"a"_s } } << QRect(0, 0, 20, 2)
            << QStringList { u"b"_s, u"a"_s } << QStringList { u"b"_s, u"a"_s };
    }
    void testSelection()
    {
        QFETCH(FieldList, fields);
        QFETCH(QRect, area);
        QFETCH(QStringList, overlapping);
        QFETCH(QStringList, contained);
        const auto layout = layoutOf(fields);
        QCOMPARE(texts(layout.fields(area.y(), area.x(), area.width(), area.height())), overlapping);
        QCOMPARE(texts(layout.containedFields(area.y(), area.x(), area.width(), area.height())), contained);
    }

    void testHostileFields_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("fieldTexts");
        QTest::addColumn<QString>("warning");

        const auto a = Uic9183Writer::layoutField({ 0, 0, 5, u"first"_s });
        const auto b = Uic9183Writer::layoutField({ 1, 0, 6, u"second"_s });
        QTest::newRow("one stray byte between fields")
            << QByteArray("RCT20002" + a + "#" + b) << QStringList { u"first"_s, u"second"_s }
            << u"^Found U_TLAY field with invalid format$"_s;
        // The search for the next field goes on byte by byte, but the whole stretch counts as one
        // problem and logs a single line.
        QTest::newRow("many stray bytes warn once")
            << QByteArray("RCT20002" + a + QByteArray(300, '#') + b) << QStringList { u"first"_s, u"second"_s }
            << u"^Found U_TLAY field with invalid format$"_s;
        // left(9) keeps everything before the four digits of the text length. The size reported is
        // 13 + 9999 = 10012.
        QTest::newRow("text length past the record")
            << QByteArray("RCT20001" + a.left(9) + "9999" + "first") << QStringList()
            << u"^Found U_TLAY field with invalid size 10012 "_s;
        // A field header is 13 bytes, so an empty text at the very end leaves just those, and this
        // is refused as too small.
        QTest::newRow("empty text as the last 13 bytes")
            << QByteArray("RCT20001" + Uic9183Writer::layoutField({ 0, 0, 5, QString() })) << QStringList()
            << u"^Found too small U_TLAY field: 13$"_s;
        // Row and column must be plain digits. The scan for another start finds none in the rest,
        // so one warning and no field is the result; a minus sign fares the same below.
        QTest::newRow("non-digit position") << QByteArray("RCT20001" + QByteArray("0x") + a.mid(2)) << QStringList()
                                            << u"^Found U_TLAY field with invalid format$"_s;
        QTest::newRow("negative-looking position") << QByteArray("RCT20001" + QByteArray("-1") + a.mid(2))
                                                   << QStringList() << u"^Found U_TLAY field with invalid format$"_s;
        // The stored count is not what ends the walk: it stops quietly when the bytes run out
        // after the one field.
        QTest::newRow("field count larger than the fields")
            << QByteArray("RCT29999" + a) << QStringList { u"first"_s } << QString();
        QTest::newRow("content of 8 bytes") << QByteArray("RCT20000") << QStringList() << QString();
    }
    void testHostileFields()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, fieldTexts);
        QFETCH(QString, warning);

        const auto layout = layoutOf(content);
        QStringList found;
        for (auto f = layout.firstField(); !f.isNull(); f = f.next()) {
            found.push_back(f.text());
        }
        // Drops what the walk above logged, so that the count below belongs to the fresh layout
        // alone.
        takeWarnings();
        // the cached walk behind text() and fields() sees the same fields
        const Uic9183TicketLayout fresh = layoutOf(content);
        // Taken before fields() is called: the warning has to appear while the layout is being
        // built, and once only.
        const auto warnings = takeWarnings();
        // Positions have two digits, so 100 by 100 covers any row and column a field can name.
        QCOMPARE(texts(fresh.fields(0, 0, 100, 100)), fieldTexts);
        QCOMPARE(found, fieldTexts);
        if (warning.isEmpty()) {
            QCOMPARE(warnings, QStringList());
        } else {
            QCOMPARE(warnings.size(), 1);
            QVERIFY2(QRegularExpression(warning).match(warnings.front()).hasMatch(), qPrintable(warnings.front()));
        }
    }

    void testEmptyLayout()
    {
        const auto layout = layoutOf("RCT20000");
        QVERIFY(!layout.isValid());
        QVERIFY(layout.firstField().isNull());
        QCOMPARE(layout.size(), QSize(0, 0));
        // Even without fields the two rows asked for keep the line feed between them.
        QCOMPARE(layout.text(0, 0, 10, 2), u"\n"_s);

        const Uic9183TicketLayout none;
        QVERIFY(!none.isValid());
        QVERIFY(none.fields(0, 0, 80, 20).empty());
        QCOMPARE(none.text(0, 0, 10, 1), QString());
    }

    void testValidity_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("valid");

        const auto field = Uic9183Writer::layoutField({ 0, 0, 1, u"x"_s });
        QTest::newRow("version 1") << QByteArray("RCT20001" + field) << 1 << true;
        QTest::newRow("version 2") << QByteArray("RCT20001" + field) << 2 << false;
        // More than 8 bytes of content is enough to be valid; whether the ninth byte starts a
        // usable field is not asked.
        QTest::newRow("9 content bytes") << QByteArray("RCT20001x") << 1 << true;
        // The type is not restricted to RCT2, whereas a record version other than 1 is turned down
        // above.
        QTest::newRow("other standard") << QByteArray("PLAI0001" + field) << 1 << true;
    }
    void testValidity()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, version);
        QFETCH(bool, valid);
        takeWarnings();
        QCOMPARE(layoutOf(content, version).isValid(), valid);
    }

    void testOutlivesParser()
    {
        Uic9183TicketLayout layout;
        {
            Uic9183Parser parser;
            parser.parse(
                Uic9183Writer::barcode(Uic9183Writer::head() + Uic9183Writer::layout({ { 0, 0, 3, u"abc"_s } })));
            // The layout replaces a default one and is read after the parser is gone, so it needs
            // its own hold on the payload; the trip through QVariant must keep that too.
            layout = parser.ticketLayout();
        }
        QCOMPARE(layout.text(0, 0, 3, 1), u"abc"_s);
        QVERIFY(QVariant::fromValue(layout).value<Uic9183TicketLayout>().isValid());
    }
};

QTEST_GUILESS_MAIN(Uic9183TicketLayoutTest)

#include "tst_uic9183ticketlayout.moc"
