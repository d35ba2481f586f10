#include "postprocess/locationutil.h"

#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

class LocationUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void geoFromUrl_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");

        const auto nan = qQNaN();
        QTest::newRow("at-sign in path") << QUrl(u"https://www.google.com/maps/@48.858,2.294,17z"_s) << 48.858 << 2.294;
        QTest::newRow("negative coordinates") << QUrl(u"https://maps.google.de/maps/place/x/@-33.86,-151.2"_s) << -33.86 << -151.2;
        QTest::newRow("query") << QUrl(u"https://maps.google.com/maps?q=52.5251,13.3694"_s) << 52.5251 << 13.3694;
        QTest::newRow("encoded path") << QUrl(u"https://www.google.com/maps/place/%4052.5,13.4"_s) << 52.5 << 13.4;
        QTest::newRow("other host") << QUrl(u"https://maps.example.org/@48.858,2.294"_s) << nan << nan;
        QTest::newRow("whole numbers are not coordinates") << QUrl(u"https://www.google.com/maps/@48,2"_s) << nan << nan;
        QTest::newRow("no coordinates") << QUrl(u"https://www.google.com/maps/place/Somewhere"_s) << nan << nan;
        QTest::newRow("empty") << QUrl() << nan << nan;
    }

    void geoFromUrl()
    {
        QFETCH(QUrl, url);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const auto geo = LocationUtil::geoFromUrl(url);
        if (qIsNaN(latitude)) {
            QVERIFY(!geo.isValid());
        } else {
            QCOMPARE(geo.latitude(), latitude);
            QCOMPARE(geo.longitude(), longitude);
        }
    }
};

QTEST_GUILESS_MAIN(LocationUtilTest)
#include "tst_locationutil.moc"
