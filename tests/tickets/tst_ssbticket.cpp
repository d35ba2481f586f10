/*
 * Checks the bit layout of the three SSB ticket versions by writing known values at known bit
 * positions and reading them back. frame() supplies an otherwise empty ticket, a test plants its
 * bits, and SSBTicketReader or one of the ticket classes decodes the bytes. Field positions are
 * tested by table through the meta-object, so one test function serves all three classes. The
 * remaining tests cover what surrounds the fields: bounds, accepted sizes, base64 input, and dates
 * that need a context because the ticket holds no full year.
 */
#include "shared/bitwriter.h"

#include "tickets/ssb/ssbticketreader.h"
#include "tickets/ssb/ssbv1ticket.h"
#include "tickets/ssb/ssbv2ticket.h"
#include "tickets/ssb/ssbv3ticket.h"

#include <QMetaProperty>
#include <QTest>

using namespace Tavimo;
using namespace TestSupport;
using namespace Qt::StringLiterals;

// The smallest frame of each version, all fields zero.
static BitWriter frame(int version)
{
    BitWriter w;
    w.write(version, 4);
    // The version fills the top four bits of the first byte, from which the reader picks the
    // class. The lengths are the lower limits in bytes; for versions 2 and 3, versions_data() has
    // a row one byte shorter that must fail. A version other than 1 or 2 gets 114 bytes.
    w.padToBytes(version == 1 ? 107 : version == 2 ? 67 : 114);
    return w;
}

// Reads a property by name from whichever ticket class the variant holds. The variant must not be
// null, since an invalid metatype has no meta-object to ask; the callers check that first.
static QVariant readTicketProperty(const QVariant &ticket, const char *name)
{
    const auto *mo = ticket.metaType().metaObject();
    const auto idx = mo->indexOfProperty(name);
    // The empty result turns into 0 or an empty string in the caller. No expected value in the
    // tables is either of these, so a misspelt name fails the test.
    if (idx < 0) {
        qWarning() << "no property" << name << "in" << mo->className();
        return {};
    }
    return mo->property(idx).readOnGadget(ticket.constData());
}

// A number of the given width with its top and bottom bits set and a pattern between.
static quint64 pattern(int bits)
{
    // Shifting a 64-bit value by 64 is undefined, hence the separate case. The width must be at
    // least 1, as the next line shifts by bits - 1. For 4 bits the mask is 1111, the pattern 1010,
    // and with both end bits set the result is 1011, or 11. The set end bits reveal a field read
    // one bit too early, too late, too short or too long, because its neighbours are zero.
    const auto mask = bits == 64 ? ~0ull : (1ull << bits) - 1;
    return ((0x2AAAAAAAAAAAAAAAull & mask) | (1ull << (bits - 1)) | 1ull) & mask;
}

class SSBTicketTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("bits");
        QTest::addColumn<quint64>("value");

        // Positions count from the first bit of the ticket, most significant bit first. Two kinds
        // of field cannot take the general pattern and get their own value.
        const auto add = [](int version, const char *name, int start, int bits) {
            auto value = pattern(bits);
            if (QByteArrayView(name) == "version") {
                // The 4-bit pattern would be 11 and overwrite the version, so the frame would no
                // longer be recognised.
                value = version;
            } else if (QByteArrayView(name).startsWith("numberOf") && bits == 7) {
                // The 7-bit pattern is 107, over the limit. The width test spares numberOfTickets,
                // whose 6 bits hold 43.
                value = 99; // fewer than 100 passengers, else version 2 rejects the data
            }
            QTest::addRow("v%d %s", version, name) << version << QString::fromLatin1(name) << start << bits << value;
        };
        add(1, "version", 0, 4);
        add(1, "issuerCode", 4, 14);
        add(1, "rct2TypeIndicator", 18, 1);
        add(1, "numberOfTickets", 19, 6);
        add(1, "numberOfAdultPassengers", 25, 7);
        add(1, "numberOfChildPassengers", 32, 7);
        add(1, "firstDayOfValidityDay", 39, 9);
        add(1, "lastDayOfValidityDay", 48, 9);
        add(1, "customerNumberType", 57, 1);
        // 47 bits do not fit a 32-bit integer, so values travel as quint64 throughout.
        add(1, "customerNumber", 58, 47);
        add(1, "departureStationType", 105, 1);
        // The same 30 bits also hold the station as five 6-bit characters; texts_data() reads them
        // that way at the same start.
        add(1, "departureStationNum", 106, 30);
        add(1, "arrivalStationType", 136, 1);
        add(1, "arrivalStationNum", 137, 30);
        add(1, "departureTimeSlot", 167, 6);
        add(1, "trainNumber", 173, 17);
        add(1, "reservationReference", 190, 40);
        add(1, "classOfTransport", 230, 6);
        add(1, "coachNumber", 236, 10);
        add(1, "seatNumber", 246, 7);
        add(1, "overbookingIndicator", 259, 1);
        add(1, "ticketType", 302, 4);
        add(1, "specimen", 306, 1);

        add(2, "version", 0, 4);
        add(2, "issuerCode", 4, 14);
        // These four bits are new against version 1 and push the following fields back by 4. The
        // train number grows from 17 to 25 bits, so from the reservation reference on the shift is
        // 12: 190 becomes 202.
        add(2, "publicKeyVersion", 18, 4);
        add(2, "rct2TypeIndicator", 22, 1);
        add(2, "numberOfTickets", 23, 6);
        add(2, "numberOfAdultPassengers", 29, 7);
        add(2, "numberOfChildPassengers", 36, 7);
        add(2, "firstDayOfValidityDay", 43, 9);
        add(2, "lastDayOfValidityDay", 52, 9);
        add(2, "customerNumberType", 61, 1);
        add(2, "customerNumber", 62, 47);
        add(2, "departureStationType", 109, 1);
        add(2, "departureStationNum", 110, 30);
        add(2, "arrivalStationType", 140, 1);
        add(2, "arrivalStationNum", 141, 30);
        add(2, "departureTime", 171, 6);
        add(2, "trainNumber", 177, 25);
        add(2, "reservationReference", 202, 40);
        add(2, "classOfTransport", 242, 6);
        add(2, "coachNumber", 248, 10);
        add(2, "seatNumber", 258, 7);
        add(2, "overbookingIndicator", 271, 1);
        add(2, "ticketType", 314, 4);
        add(2, "specimen", 318, 1);
        add(2, "railwayCarrierCode", 349, 14);

        add(3, "version", 0, 4);
        add(3, "issuerCode", 4, 14);
        add(3, "id", 18, 4);
        add(3, "ticketTypeCode", 22, 5);
        add(3, "numberOfAdultPassengers", 27, 7);
        add(3, "numberOfChildPassengers", 34, 7);
        add(3, "specimen", 41, 1);
        add(3, "classOfTravel", 42, 6);
        add(3, "yearOfIssue", 132, 4);
        add(3, "issuingDay", 136, 9);
        // From bit 145 on, the four ticket types lay different fields over the same bits. The type
        // code stays zero in these rows, so the raw properties must be readable whatever the type;
        // the date methods are stricter, see typedDates().
        add(3, "type1SubTicketType", 145, 2);
        add(3, "type1StationCodeNumericOrAlpha", 147, 1);
        add(3, "type1StationCodeListType", 148, 4);
        add(3, "type1DepartureStationNum", 152, 28);
        add(3, "type1ArrivalStationNum", 180, 28);
        add(3, "type1DepartureDate", 208, 9);
        add(3, "type1DepartureTime", 217, 11);
        add(3, "type1CoachNumber", 258, 10);
        add(3, "type1OverbookingIndicator", 286, 1);
        add(3, "type1InformationMessages", 287, 14);
        add(3, "type2ReturnJourneyFlag", 145, 1);
        add(3, "type2FirstDayOfValidity", 146, 9);
        add(3, "type2LastDayOfValidity", 155, 9);
        add(3, "type2StationCodeNumericOrAlpha", 164, 1);
        add(3, "type2StationCodeListType", 165, 4);
        add(3, "type2DepartureStationNum", 169, 28);
        add(3, "type2ArrivalStationNum", 197, 28);
        add(3, "type2InformationMessages", 225, 14);
        // Types 2 and 3 agree up to bit 224. At bit 225 type 2 has its messages, while type 3 has
        // a 72-bit name and continues at 297.
        add(3, "type3ReturnJourneyFlag", 145, 1);
        add(3, "type3FirstDayOfValidity", 146, 9);
        add(3, "type3LastDayOfValidity", 155, 9);
        add(3, "type3StationCodeNumericOrAlpha", 164, 1);
        add(3, "type3StationCodeListType", 165, 4);
        add(3, "type3DepartureStationNum", 169, 28);
        add(3, "type3ArrivalStationNum", 197, 28);
        add(3, "type3CountermarkNumber", 297, 8);
        add(3, "type3InformationMessages", 305, 14);
        add(3, "type4RPTSubTicketType", 145, 2);
        add(3, "type4FirstDayOfValidity", 147, 9);
        add(3, "type4LastDayOfValidity", 156, 9);
        add(3, "type4NumberOfDaysOfTravelAllowed", 165, 7);
        add(3, "type4CountryCode1", 172, 7);
        add(3, "type4CountryCode2", 179, 7);
        add(3, "type4CountryCode3", 186, 7);
        add(3, "type4CountryCode4", 193, 7);
        add(3, "type4SecondPage", 200, 1);
        add(3, "type4InformationMessages", 201, 14);
    }
    void numbers()
    {
        QFETCH(int, version);
        QFETCH(QString, name);
        QFETCH(int, start);
        QFETCH(int, bits);
        QFETCH(quint64, value);

        auto w = frame(version);
        w.writeAt(start, value, bits);
        const auto ticket = SSBTicketReader::read(w.data());
        // Stops here if the planted value made the ticket unreadable, before the property lookup
        // needs a valid type.
        QVERIFY(!ticket.isNull());
        QCOMPARE(readTicketProperty(ticket, name.toLatin1().constData()).toULongLong(), value);
    }

    void texts_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");

        const auto add = [](int version, const char *name, int start, int count) {
            QTest::addRow("v%d %s", version, name) << version << QString::fromLatin1(name) << start << count;
        };
        add(1, "departureStationAlpha", 106, 5);
        add(1, "arrivalStationAlpha", 137, 5);
        add(1, "berthNumber", 253, 1);
        add(1, "issuerPNRNumber", 260, 7);
        add(1, "viaStations", 307, 5);
        add(2, "departureStationAlpha", 110, 5);
        add(2, "arrivalStationAlpha", 141, 5);
        add(2, "berthNumber", 265, 1);
        add(2, "issuerPNRNumber", 272, 7);
        add(2, "viaStations", 319, 5);
        add(2, "reference", 363, 8);
        // 14 characters of 6 bits end at bit 132, exactly where the year of issue begins.
        add(3, "tcn", 48, 14);
        // The text form has no code list type, so it starts at 148, four bits before the numeric
        // form. Two times 30 bits end at 208, as do 4 + 28 + 28, so the departure date stays in
        // place.
        add(3, "type1DepartureStationAlpha", 148, 5);
        add(3, "type1ArrivalStationAlpha", 178, 5);
        add(3, "type1TrainNumber", 228, 5);
        add(3, "type1SeatNumber", 268, 3);
        add(3, "type1OpenText", 301, 27);
        add(3, "type2DepartureStationAlpha", 165, 5);
        add(3, "type2ArrivalStationAlpha", 195, 5);
        add(3, "type2OpenText", 239, 37);
        add(3, "type3DepartureStationAlpha", 165, 5);
        add(3, "type3ArrivalStationAlpha", 195, 5);
        add(3, "type3NameOfGroupLeader", 225, 12);
        add(3, "type3OpenText", 319, 24);
        add(3, "type4OpenText", 215, 40);
    }
    void texts()
    {
        QFETCH(int, version);
        QFETCH(QString, name);
        QFETCH(int, start);
        QFETCH(int, count);

        // Letters from A on: values 10 up in the alphanumeric alphabet, 33 up in the ASCII one.
        auto w = frame(version);
        QString expected;
        for (int i = 0; i < count; ++i) {
            // Each character takes 6 bits. The letters start over after Z, so the 27 characters of
            // type1OpenText end in A again. The highest value, 33 + 25 = 58, still fits.
            w.writeAt(start + 6 * i, (version == 3 ? 33 : 10) + i % 26, 6);
            expected.push_back(QLatin1Char(char('A' + i % 26)));
        }
        const auto ticket = SSBTicketReader::read(w.data());
        QVERIFY(!ticket.isNull());
        QCOMPARE(readTicketProperty(ticket, name.toLatin1().constData()).toString(), expected);
    }

    void alphabets_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("digit") << 1 << 1 << u"1"_s;
        QTest::newRow("first letter") << 1 << 10 << u"A"_s;
        QTest::newRow("last letter") << 1 << 35 << u"Z"_s;
        QTest::newRow("umlaut") << 1 << 63 << u"\u00C4"_s;
        // A value without a character adds nothing to the string.
        QTest::newRow("no character") << 1 << 40 << QString();
        // Here the character is the value plus 32: 0 is a space, 33 is A, 63 is the underscore.
        QTest::newRow("ASCII space") << 3 << 0 << u" "_s;
        QTest::newRow("ASCII letter") << 3 << 33 << u"A"_s;
        QTest::newRow("ASCII underscore") << 3 << 63 << u"_"_s;
    }
    void alphabets()
    {
        QFETCH(int, version);
        QFETCH(int, value);
        QFETCH(QString, expected);

        auto w = frame(version);
        // Bit 600 lies behind the named fields and inside both frames, which have 856 and 912
        // bits. The smallest version 2 frame, with 536 bits, would be too short.
        w.writeAt(600, value, 6);
        const auto data = w.data();
        if (version == 3) {
            QCOMPARE(SSBv3Ticket(data).readString(600, 1), expected);
        } else {
            QCOMPARE(SSBv1Ticket(data).readString(600, 1), expected);
        }
    }

    void readNumberBounds_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("inside");

        // 107 bytes are 856 bits.
        QTest::newRow("ends on the last bit") << 856 - 8 << 8 << true;
        // Bits 3 to 65 touch bytes 0 to 8, one more than a 64-bit word can hold at once.
        QTest::newRow("63 bits across nine bytes") << 3 << 63 << true;
        QTest::newRow("one bit beyond") << 856 - 7 << 8 << false;
        QTest::newRow("length 0") << 0 << 0 << false;
        QTest::newRow("length 64") << 0 << 64 << false;
        QTest::newRow("negative length") << 8 << -1 << false;
        QTest::newRow("negative start") << -1 << 4 << false;
        // Start plus length would overflow an int, so the bounds check must not depend on that
        // sum.
        QTest::newRow("start near the int limit") << std::numeric_limits<int>::max() << 63 << false;
    }
    void readNumberBounds()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, inside);

        auto w = frame(1);
        // Sets every bit after the version, which must stay 1 for the ticket to be valid.
        for (int bit = 4; bit < 856; ++bit) {
            w.writeAt(bit, 1, 1);
        }
        const SSBv1Ticket ticket(w.data());
        QVERIFY(ticket.isValid());
        if (!inside) {
            // The test fails if this warning does not come, so a refused read has to return 0 and
            // report itself too.
            QTest::ignoreMessage(QtWarningMsg, qPrintable(u"invalid SSB read: %1 %2"_s.arg(start).arg(length)));
        }
        // Version 1 is 0001 in binary, so bit 3 is set as well, and the 63 bits starting there are
        // ones throughout.
        const auto expected = inside ? (start == 3 ? (1ull << 63) - 1 : 0xFFull) : 0ull;
        QCOMPARE(ticket.readNumber(start, length), expected);
    }

    void stringsStopAtTheEnd()
    {
        const SSBv1Ticket ticket(frame(1).data());
        // Bits 850 to 855 give one character, value 0, which is "0". The next would start at 856,
        // past the end: reading stops with one warning instead of running on to the huge count.
        QTest::ignoreMessage(QtWarningMsg, "invalid SSB read: 856 6");
        QCOMPARE(ticket.readString(850, std::numeric_limits<int>::max()), u"0"_s);
        // A default-constructed ticket has no data, so already the first character fails and the
        // text is empty.
        QTest::ignoreMessage(QtWarningMsg, "invalid SSB read: 106 6");
        QCOMPARE(SSBv1Ticket().departureStationAlpha(), QString());
    }

    void versions_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("version");

        // The first byte carries the version in its upper half. The size must be at least 1,
        // because that byte is written without a check.
        const auto bytes = [](int size, char first) {
            QByteArray b(size, '\0');
            b[0] = first;
            return b;
        };
        // Version 3 takes 114 to 122 bytes; the rows just outside must fail in spite of the right
        // version bits.
        QTest::newRow("114 bytes, version 3") << bytes(114, 0x31) << 3;
        QTest::newRow("122 bytes, version 3") << bytes(122, 0x3F) << 3;
        QTest::newRow("123 bytes, version 3 nibble") << bytes(123, 0x31) << 0;
        QTest::newRow("113 bytes, version 3 nibble") << bytes(113, 0x31) << 0;
        // 114 bytes suit version 3 too, so here the version bits decide, not the size.
        QTest::newRow("114 bytes, version 2") << bytes(114, 0x21) << 2;
        QTest::newRow("67 bytes, version 2") << bytes(67, 0x20) << 2;
        QTest::newRow("66 bytes, version 2 nibble") << bytes(66, 0x20) << 0;
        QTest::newRow("110 bytes, version 1") << bytes(110, 0x11) << 1;
        QTest::newRow("112 bytes, version 1 nibble") << bytes(112, 0x11) << 0;
        QTest::newRow("110 bytes, version 4") << bytes(110, 0x41) << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("one byte") << bytes(1, 0x31) << 0;
    }
    void versions()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, version);

        QCOMPARE(SSBTicketReader::maybeSSB(data), version != 0);
        // Without the cast, a char above 0x7F could be negative and the shift would keep the sign.
        const auto nibble = data.isEmpty() ? 0 : uint8_t(data[0]) >> 4;
        // For a known version the ticket class is tried and complains about the size. Other
        // version bits give a null result with no such warning expected.
        if (version == 0 && nibble >= 1 && nibble <= 3) {
            QTest::ignoreMessage(QtWarningMsg, "Trying to construct an SSB ticket from invalid data!");
        }
        const auto ticket = SSBTicketReader::read(data);
        // Indexed by version; entry 0 is the invalid type of a null variant.
        const QMetaType types[] = { QMetaType(), QMetaType::fromType<SSBv1Ticket>(), QMetaType::fromType<SSBv2Ticket>(),
            QMetaType::fromType<SSBv3Ticket>() };
        QCOMPARE(ticket.metaType(), types[version]);
        QCOMPARE(ticket.isNull(), version == 0);
        // The base64 form of the same bytes is read the same way.
        if (version != 0) {
            QVERIFY(SSBTicketReader::maybeSSB(data.toBase64()));
            QCOMPARE(SSBTicketReader::read(data.toBase64()).metaType(), types[version]);
        }
    }

    void passengerLimit_data()
    {
        QTest::addColumn<int>("adults");
        QTest::addColumn<int>("children");
        QTest::addColumn<bool>("valid");
        QTest::newRow("99 adults") << 99 << 0 << true;
        QTest::newRow("100 adults") << 100 << 0 << false;
        // Each count has the limit for itself, so children alone can also break it. The 7 bits
        // could hold up to 127.
        QTest::newRow("100 children") << 0 << 100 << false;
        QTest::newRow("127 adults") << 127 << 0 << false;
    }
    void passengerLimit()
    {
        QFETCH(int, adults);
        QFETCH(int, children);
        QFETCH(bool, valid);

        auto w = frame(2);
        w.writeAt(29, adults, 7);
        w.writeAt(36, children, 7);
        if (!valid) {
            QTest::ignoreMessage(QtWarningMsg, "Trying to construct an SSB ticket from invalid data!");
        }
        QCOMPARE(SSBv2Ticket(w.data()).isValid(), valid);
        // Only the constructor counts passengers; the quick test does not.
        QVERIFY(SSBv2Ticket::maybeSSB(w.data()));
    }

    void wrongVersionWarns()
    {
        QTest::ignoreMessage(QtWarningMsg, "Trying to construct an SSB ticket from invalid data!");
        // Goes around the reader, which would have chosen the class by the version bits. The
        // constructor must refuse foreign data by itself.
        QVERIFY(!SSBv1Ticket(frame(3).data()).isValid());
    }

    void base64()
    {
        auto w = frame(3);
        w.writeAt(48, 33, 6);
        const auto data = w.data();
        const auto text = data.toBase64();
        // 114 is divisible by 3, so the text has 114 / 3 * 4 = 152 characters and no padding.
        QCOMPARE(text.size(), 152);
        QVERIFY(SSBTicketReader::maybeSSB(text));
        const auto ticket = SSBTicketReader::read(text);
        QCOMPARE(ticket.metaType(), QMetaType::fromType<SSBv3Ticket>());
        QCOMPARE(ticket.value<SSBv3Ticket>().rawData(), data);
        // The other 13 characters are zero, which is a space in this alphabet, and they are not
        // trimmed.
        QCOMPARE(ticket.value<SSBv3Ticket>().tcn(), u"A             "_s);

        auto broken = text;
        // The minus sign belongs to the URL variant of base64, not to the standard alphabet, so
        // the text must be refused rather than decoded without it.
        broken[10] = '-';
        QVERIFY(!SSBTicketReader::maybeSSB(broken));
        QVERIFY(SSBTicketReader::read(broken).isNull());
        // Longer than the base64 of any ticket.
        QVERIFY(!SSBTicketReader::maybeSSB(text + QByteArray(20, 'A')));
    }

    void versionOverride()
    {
        QByteArray data(114, '\0');
        data[0] = 0x21;
        // The requested version replaces the one in the data: 0x21 becomes 0x31 and the lower half
        // stays. This happens in a copy, as the caller's bytes must keep 0x21. The 114 bytes are a
        // valid size for versions 2 and 3, so either reading can succeed.
        const auto ticket = SSBTicketReader::read(data, 3);
        QCOMPARE(ticket.metaType(), QMetaType::fromType<SSBv3Ticket>());
        QCOMPARE(uint8_t(ticket.value<SSBv3Ticket>().rawData()[0]), 0x31);
        QCOMPARE(uint8_t(data[0]), 0x21);
        QCOMPARE(SSBTicketReader::read(data, 2).metaType(), QMetaType::fromType<SSBv2Ticket>());
        QVERIFY(SSBTicketReader::read(data, 9).isNull());
        QVERIFY(SSBTicketReader::read(data, 255).isNull());
    }

    void departureSlot_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QDateTime>("expected");

        // Slots are half hours counted from 1, so slot n starts (n - 1) * 30 minutes after
        // midnight; slot 48 gives 23:30. The 6 bits can also hold 0 and 49 to 63, which name no
        // time.
        QTest::newRow("first slot") << 1 << QDateTime({ 2024, 3, 10 }, { 0, 0 });
        QTest::newRow("second slot") << 2 << QDateTime({ 2024, 3, 10 }, { 0, 30 });
        QTest::newRow("last slot") << 48 << QDateTime({ 2024, 3, 10 }, { 23, 30 });
        QTest::newRow("slot 0") << 0 << QDateTime();
        QTest::newRow("slot 49") << 49 << QDateTime();
    }
    void departureSlot()
    {
        QFETCH(int, slot);
        QFETCH(QDateTime, expected);

        auto w = frame(1);
        w.writeAt(39, 70, 9); // 10 March of a leap year
        w.writeAt(167, slot, 6);
        const SSBv1Ticket ticket(w.data());
        // The ticket stores a day of the year without the year. The context supplies it: 31 + 29 +
        // 10 = 70 is 10 March in 2024.
        QCOMPARE(ticket.firstDayOfValidity(QDateTime({ 2024, 2, 1 }, {})), QDate(2024, 3, 10));
        QCOMPARE(ticket.departureTime(QDateTime({ 2024, 2, 1 }, {})), expected);
    }

    void dayNumberToDate_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("context");
        QTest::addColumn<QDate>("expected");

        // A day number is taken as the next such day from the context on. Day 10 has passed on 20
        // January 2024, so it means 2025; the context day itself still counts as this year.
        QTest::newRow("before the context: next year") << 10 << QDate(2024, 1, 20) << QDate(2025, 1, 10);
        QTest::newRow("after the context") << 25 << QDate(2024, 1, 20) << QDate(2024, 1, 25);
        QTest::newRow("on the context") << 20 << QDate(2024, 1, 20) << QDate(2024, 1, 20);
        QTest::newRow("day 0") << 0 << QDate(2024, 1, 20) << QDate();
        QTest::newRow("day 367") << 367 << QDate(2024, 1, 20) << QDate();
        // The highest day number, which exists in a leap year such as 2024.
        QTest::newRow("day 366") << 366 << QDate(2024, 1, 20) << QDate(2024, 12, 31);
    }
    void dayNumberToDate()
    {
        QFETCH(int, day);
        QFETCH(QDate, context);
        QFETCH(QDate, expected);
        QCOMPARE(SSBTicketBase::dayNumberToDate(day, context.startOfDay()), expected);
    }

    void validity_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("until");

        QTest::newRow("within the year") << 40 << 50 << QDate(2024, 2, 9) << QDate(2024, 2, 19);
        // Day 360 of the leap year 2024 is 25 December. Day 5 must then fall in 2025, or the
        // validity would end before it starts.
        QTest::newRow("last day in the next year") << 360 << 5 << QDate(2024, 12, 25) << QDate(2025, 1, 5);
    }
    void validity()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QDate, from);
        QFETCH(QDate, until);

        auto w = frame(2);
        w.writeAt(43, first, 9);
        w.writeAt(52, last, 9);
        const SSBv2Ticket ticket(w.data());
        QCOMPARE(ticket.firstDayOfValidity(QDateTime({ 2024, 1, 15 }, {})), from);
        QCOMPARE(ticket.lastDayOfValidity(QDateTime({ 2024, 1, 15 }, {})), until);
    }

    void issueDate_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("expected");

        // The ticket holds just the last digit of the year. Counted forward from 2024, the next
        // year ending in 3 is 2033; 2023 is not considered.
        QTest::newRow("digit ahead of the context: forward") << 1 << 3 << 1 << QDate(2033, 1, 1);
        // Years are compared, not days: 1 January 2024 is accepted although the context is 1 June.
        QTest::newRow("digit of the context year") << 1 << 4 << 1 << QDate(2024, 1, 1);
        QTest::newRow("next digit") << 1 << 5 << 100 << QDate(2025, 4, 10);
        // An unsupported type code gives no issue date, even with year and day filled in.
        QTest::newRow("ticket type 5") << 5 << 4 << 1 << QDate();
    }
    void issueDate()
    {
        QFETCH(int, type);
        QFETCH(int, year);
        QFETCH(int, day);
        QFETCH(QDate, expected);

        auto w = frame(3);
        w.writeAt(22, type, 5);
        w.writeAt(132, year, 4);
        w.writeAt(136, day, 9);
        QCOMPARE(SSBv3Ticket(w.data()).issueDate(QDateTime({ 2024, 6, 1 }, {})), expected);
    }

    void typedDates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QDate>("departure");
        QTest::addColumn<QDate>("validFrom2");
        QTest::addColumn<QDate>("validUntil2");
        QTest::addColumn<QDate>("validFrom3");
        QTest::addColumn<QDate>("validUntil3");

        // Issued on 1 January 2024; the type-specific fields at bit 146 and 155 hold 10 and 20 days,
        // which the type 1 layout reads within its station codes.
        QTest::newRow("type 1") << 1 << QDate(2024, 1, 4) << QDate() << QDate() << QDate() << QDate();
        QTest::newRow("type 2") << 2 << QDate() << QDate(2024, 1, 11) << QDate(2024, 1, 21) << QDate() << QDate();
        QTest::newRow("type 3") << 3 << QDate() << QDate() << QDate() << QDate(2024, 1, 11) << QDate(2024, 1, 21);
        QTest::newRow("type 4") << 4 << QDate() << QDate() << QDate() << QDate() << QDate();
    }
    void typedDates()
    {
        QFETCH(int, type);
        QFETCH(QDate, departure);
        QFETCH(QDate, validFrom2);
        QFETCH(QDate, validUntil2);
        QFETCH(QDate, validFrom3);
        QFETCH(QDate, validUntil3);

        auto w = frame(3);
        w.writeAt(22, type, 5);
        w.writeAt(132, 4, 4);
        w.writeAt(136, 1, 9);
        // The numbers in version 3 are days after the issue date, not days of the year: 1 January
        // plus 10 is 11 January, plus 20 is 21 January, and the 3 at bit 208 gives the departure
        // on 4 January.
        w.writeAt(146, 10, 9);
        w.writeAt(155, 20, 9);
        w.writeAt(208, 3, 9);
        const SSBv3Ticket ticket(w.data());
        const QDateTime context({ 2024, 1, 1 }, {});
        // The same bits are read through every method, but a method must answer with a date only
        // for its own ticket type. Otherwise station codes or other fields would turn into
        // plausible dates.
        QCOMPARE(ticket.type1DepartureDay(context), departure);
        QCOMPARE(ticket.type2ValidFrom(context), validFrom2);
        QCOMPARE(ticket.type2ValidUntil(context), validUntil2);
        QCOMPARE(ticket.type3ValidFrom(context), validFrom3);
        QCOMPARE(ticket.type3ValidUntil(context), validUntil3);
    }
};

// Needs no GUI application. The moc output has to be included after the class, since Q_OBJECT is
// used in a source file and not in a header.
QTEST_GUILESS_MAIN(SSBTicketTest)
#include "tst_ssbticket.moc"
