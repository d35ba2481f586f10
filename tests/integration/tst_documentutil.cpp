/*
 * Checks the helpers that keep a list of document ids on a QVariant-held value: deriving an id
 * from content or from a pass, adding and removing ids, and finding a pass URL in the list again.
 * Most checks are fed by data tables, while the last one chains the steps by building a pass id,
 * storing it and reading it back. Each test builds its own value, so none depends on another's
 * result.
 */
#include "integration/documentutil.h"
#include "model/flightreservation.h"
#include "model/person.h"
#include "model/ticket.h"

#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

class DocumentUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testIdForContent_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("id");

        // the published SHA-256 test vectors
        QTest::newRow("empty") << QByteArray() << u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s;
        QTest::newRow("abc") << "abc"_ba << u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s;
        QTest::newRow("two blocks") << "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"_ba
                                    << u"248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"_s;
    }
    void testIdForContent()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, id);
        QCOMPARE(DocumentUtil::idForContent(data), id);
    }

    void testIdForPkPass_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("id");

        QTest::newRow("plain") << u"pass.example.air"_s << u"ABC123"_s << u"pkpass://pass.example.air/ABC123"_s;
        // The serial is raw text, so its percent sign is encoded as %25 and a%20b turns into
        // a%2520b; left alone, it would decode to a serial with a space.
        QTest::newRow("percent sign in the serial stands for itself")
            << u"pass.example"_s << u"a%20b"_s << u"pkpass://pass.example/a%2520b"_s;
        QTest::newRow("host is lower-cased") << u"Pass.Example"_s << u"1"_s << u"pkpass://pass.example/1"_s;
    }
    void testIdForPkPass()
    {
        QFETCH(QString, type);
        QFETCH(QString, serial);
        QFETCH(QString, id);
        QCOMPARE(DocumentUtil::idForPkPass(type, serial), id);
    }

    void testAddRemove()
    {
        QVariant res = FlightReservation();
        // An empty id is refused and must leave no blank entry in the list.
        QVERIFY(!DocumentUtil::addDocumentId(res, QString()));
        QVERIFY(DocumentUtil::documentIds(res).isEmpty());
        QVERIFY(DocumentUtil::addDocumentId(res, u"a"_s));
        QVERIFY(!DocumentUtil::addDocumentId(res, u"a"_s));
        QVERIFY(DocumentUtil::addDocumentId(res, u"b"_s));
        QCOMPARE(DocumentUtil::documentIds(res), (QVariantList { u"a"_s, u"b"_s }));

        // The list is set with a in it twice; one removal must drop both copies, so [a, b, a]
        // becomes [b] and not [b, a].
        DocumentUtil::setDocumentIds(res, { u"a"_s, u"b"_s, u"a"_s });
        QVERIFY(DocumentUtil::removeDocumentId(res, u"a"_s));
        QCOMPARE(DocumentUtil::documentIds(res), QVariantList { u"b"_s });
        QVERIFY(!DocumentUtil::removeDocumentId(res, u"x"_s));
        QCOMPARE(DocumentUtil::documentIds(res), QVariantList { u"b"_s });

        // a ticket has the list too, a person does not
        QVariant ticket = Ticket();
        QVERIFY(DocumentUtil::addDocumentId(ticket, u"t"_s));
        QCOMPARE(DocumentUtil::documentIds(ticket), QVariantList { u"t"_s });
        QVariant person = Person();
        DocumentUtil::addDocumentId(person, u"p"_s);
        QVERIFY(DocumentUtil::documentIds(person).isEmpty());
    }

    void testPkPassId_data()
    {
        QTest::addColumn<QVariantList>("ids");
        QTest::addColumn<QUrl>("url");

        const auto pass = DocumentUtil::idForPkPass(u"pass.example"_s, u"S1"_s);
        // The pass id stands second, so the lookup has to skip the content id before it.
        QTest::newRow("after a content id") << QVariantList { DocumentUtil::idForContent("x"), pass } << QUrl(pass);
        // Same URL, but held as a QUrl instead of a string: such an entry is passed over and the
        // result is an empty URL.
        QTest::newRow("URL value is not text") << QVariantList { QUrl(pass) } << QUrl();
        QTest::newRow("none") << QVariantList { u"abc"_s } << QUrl();
    }
    void testPkPassId()
    {
        QFETCH(QVariantList, ids);
        QFETCH(QUrl, url);
        QVariant res = FlightReservation();
        DocumentUtil::setDocumentIds(res, ids);
        QCOMPARE(DocumentUtil::pkPassId(res), url);
    }

    void testRoundTrip()
    {
        QVariant res = FlightReservation();
        // A slash and a space both need care in a URL; the id must still print as the same text
        // after being parsed.
        const auto id = DocumentUtil::idForPkPass(u"pass.example"_s, u"serial/with space"_s);
        QVERIFY(DocumentUtil::addDocumentId(res, id));
        QCOMPARE(DocumentUtil::pkPassId(res).toString(), id);
    }
};

QTEST_GUILESS_MAIN(DocumentUtilTest)
#include "tst_documentutil.moc"
