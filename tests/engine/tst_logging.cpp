/*
 * Pins down the names of three logging categories and the levels they have by default, since
 * logging rules address a category by exactly this name.
 */
#include "engine/logging.h"

#include <QTest>

class LoggingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void categories_data()
    {
        QTest::addColumn<const QLoggingCategory *>("category");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("general") << &Tavimo::logCategory() << QByteArray("org.halvex.tavimo");
        QTest::newRow("comparator") << &Tavimo::comparatorLogCategory() << QByteArray("org.halvex.tavimo.comparator");
        QTest::newRow("validator") << &Tavimo::validatorLogCategory()
                                   << QByteArray("org.halvex.tavimo.extractorValidator");
    }

    void categories()
    {
        QFETCH(const QLoggingCategory *, category);
        QFETCH(QByteArray, name);
        QCOMPARE(category->categoryName(), name);
        // Debug is off while info and above are on. Logging rules from the environment or a
        // configuration file take precedence and would change the outcome here.
        QVERIFY(!category->isDebugEnabled());
        QVERIFY(category->isInfoEnabled());
        QVERIFY(category->isWarningEnabled());
        QVERIFY(category->isCriticalEnabled());
    }
};

QTEST_GUILESS_MAIN(LoggingTest)
#include "tst_logging.moc"
