/*
 * Tests the decoding of UIC barcode headers in versions 1 and 2 and the choice of a ticket decoder
 * for their data blocks. Complete frames come from byte fixtures, while minimal and damaged ones
 * are assembled bit by bit with BitWriter. Many checks go through decode() and readPath(), which
 * reach members by name through the meta-object system; others use the C++ members directly. The
 * _data slots fill tables whose rows Qt Test feeds one by one to the slot of the same name.
 */
#include "dosipasfixtures.h"
#include "fcbfixtures.h"
#include "shared/bitwriter.h"

#include "uper/dosipas/fcbselection.h"
#include "uper/dosipas/v1/uicbarcodeheader.h"
#include "uper/dosipas/v2/uicbarcodeheader.h"
#include "uper/fcb/v3/uicrailticketdata.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QSequentialIterable>
#include <QTest>

using namespace Tavimo;
using TestSupport::BitWriter;

// The length comes from the array type, so zero bytes inside a fixture don't end the copy. The
// array itself has to be passed, as a pointer would not match the parameter.
template<std::size_t N>
static QByteArray fixture(const unsigned char (&data)[N])
{
    return QByteArray(reinterpret_cast<const char *>(data), N);
}

// the header of version @p version decoded from @p data, as the document node holds it
static QVariant decode(int version, const QByteArray &data)
{
    // Any version other than 1 is decoded as version 2, here and in isValid(). The variant holds
    // the concrete header type, which is what lets readPath() find its meta-object.
    if (version == 1) {
        return QVariant::fromValue(Dosipas::v1::UicBarcodeHeader(data));
    }
    return QVariant::fromValue(Dosipas::v2::UicBarcodeHeader(data));
}

// Asks the C++ type directly, as validity is not among the properties that a path can reach.
static bool isValid(int version, const QByteArray &data)
{
    return version == 1 ? Dosipas::v1::UicBarcodeHeader(data).isValid() : Dosipas::v2::UicBarcodeHeader(data).isValid();
}

// a dotted property path as extractor filters and scripts walk it; a number picks a list element
static QVariant readPath(QVariant value, const QString &path)
{
    // Each step replaces value with what the name or number selects. For
    // "dataSequence.1.dataFormat" that is the list, then its second element, then that element's
    // property. A path that leads nowhere ends in an invalid variant.
    for (const auto &name : path.split(QLatin1Char('.'))) {
        bool isIndex = false;
        const auto index = name.toInt(&isIndex);
        if (isIndex) {
            const auto list = value.value<QSequentialIterable>();
            // An index past the end gives an invalid variant, which the "no second block" rows
            // rely on.
            if (index >= list.size()) {
                return {};
            }
            value = list.at(index);
            continue;
        }
        // Types without a meta-object, such as int, have no properties to go on with. The same
        // holds for an invalid variant left by the step before.
        const auto mo = value.metaType().metaObject();
        if (!mo) {
            return {};
        }
        // indexOfProperty() gives -1 for an unknown name and property(-1) is an invalid
        // QMetaProperty, so the check below covers names that don't exist.
        const auto property = mo->property(mo->indexOfProperty(name.toLatin1().constData()));
        if (!property.isValid()) {
            return {};
        }
        // The property is read from the object stored inside value. The result is a new variant,
        // complete before it replaces its parent.
        value = property.readOnGadget(value.constData());
    }
    return value;
}

// the mandatory part of a header up to the data block count: format, no signatures, no level 1 members
static BitWriter headerUpToBlocks(int version, const QByteArray &format)
{
    BitWriter w;
    // The first bit tells whether a level 2 signature is present. The row "v1 signature longer
    // than the frame" sets it later through writeAt().
    w.writeBit(false).writeIA5(format);
    // Two zero bits leave out the level 1 signature and the level 2 data. One presence bit for
    // each optional level 1 member follows: 8 in version 1, and 12 in version 2, which adds the
    // four validity members. The caller has to go on with the block count.
    w.write(0, 2).write(0, version == 1 ? 8 : 12);
    return w;
}

static void writeBlock(BitWriter &w, const QByteArray &format, const QByteArray &data)
{
    w.writeIA5(format).writeOctets(data);
}

class DosipasTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void properties_data()
    {
        QTest::addColumn<const QMetaObject *>("metaObject");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("notConstant");

        // The names stand in declaration order, because properties() joins what the meta-object
        // reports and compares the whole string. A property that is added, renamed or moved in a
        // header type needs the same change here.
        const auto header = QStringLiteral("format level2SignedData level2Signature level2SignatureIsSet rawData");
        // Properties not marked CONSTANT, in the same relative order as in the full list.
        const auto headerNotConstant = QStringLiteral("level2SignatureIsSet rawData");
        const auto level2
            = QStringLiteral("level1Data level1Signature level1SignatureIsSet level2Data level2DataIsSet");
        const auto level2NotConstant = QStringLiteral("level1SignatureIsSet level2DataIsSet");
        const auto level1 = QStringLiteral(
            "securityProviderNum securityProviderNumIsSet securityProviderIA5 securityProviderIA5IsSet keyId "
            "keyIdIsSet dataSequence level1KeyAlg level1KeyAlgIsSet level2KeyAlg level2KeyAlgIsSet level1SigningAlg "
            "level1SigningAlgIsSet level2SigningAlg level2SigningAlgIsSet level2PublicKey level2PublicKeyIsSet");
        const auto level1NotConstant
            = QStringLiteral("securityProviderNumIsSet securityProviderIA5IsSet keyIdIsSet level1KeyAlgIsSet "
                             "level2KeyAlgIsSet level1SigningAlgIsSet level2SigningAlgIsSet level2PublicKeyIsSet");
        const auto validity = QStringLiteral("endOfValidityYear endOfValidityYearIsSet endOfValidityDay "
                                             "endOfValidityDayIsSet endOfValidityTime endOfValidityTimeIsSet "
                                             "validityDuration validityDurationIsSet");
        const auto validityNotConstant = QStringLiteral(
            "endOfValidityYearIsSet endOfValidityDayIsSet endOfValidityTimeIsSet validityDurationIsSet");
        const auto data = QStringLiteral("dataFormat data content");

        QTest::newRow("v1 UicBarcodeHeader")
            << &Dosipas::v1::UicBarcodeHeader::staticMetaObject << header << headerNotConstant;
        QTest::newRow("v1 Level2DataType")
            << &Dosipas::v1::Level2DataType::staticMetaObject << level2 << level2NotConstant;
        QTest::newRow("v1 Level1DataType")
            << &Dosipas::v1::Level1DataType::staticMetaObject << level1 << level1NotConstant;
        QTest::newRow("v1 DataType") << &Dosipas::v1::DataType::staticMetaObject << data << QStringLiteral("content");
        QTest::newRow("v2 UicBarcodeHeader")
            << &Dosipas::v2::UicBarcodeHeader::staticMetaObject << header << headerNotConstant;
        QTest::newRow("v2 Level2DataType")
            << &Dosipas::v2::Level2DataType::staticMetaObject << level2 << level2NotConstant;
        // Version 2 declares its validity members after those it shares with version 1, so both
        // lists can simply be appended.
        QTest::newRow("v2 Level1DataType")
            << &Dosipas::v2::Level1DataType::staticMetaObject << level1 + QLatin1Char(' ') + validity
            << level1NotConstant + QLatin1Char(' ') + validityNotConstant;
        QTest::newRow("v2 DataType") << &Dosipas::v2::DataType::staticMetaObject << data << QStringLiteral("content");
    }
    void properties()
    {
        QFETCH(const QMetaObject *, metaObject);
        QFETCH(QString, expected);
        QFETCH(QString, notConstant);
        QStringList names;
        QStringList variable;
        // Starting at propertyOffset() skips inherited properties, so only those the type itself
        // declares are compared.
        for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i) {
            const auto property = metaObject->property(i);
            QVERIFY(!property.isWritable());
            names.push_back(QString::fromLatin1(property.name()));
            if (!property.isConstant()) {
                variable.push_back(QString::fromLatin1(property.name()));
            }
        }
        QCOMPARE(names.join(QLatin1Char(' ')), expected);
        QCOMPARE(variable.join(QLatin1Char(' ')), notConstant);
        // The types must declare no invokable methods, so that scripts can read properties but
        // have nothing to call.
        QCOMPARE(metaObject->methodCount() - metaObject->methodOffset(), 0);
    }

    void propertyTypes_data()
    {
        QTest::addColumn<const QMetaObject *>("metaObject");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QMetaType>("type");

        QTest::newRow("securityProviderNum") << &Dosipas::v2::Level1DataType::staticMetaObject
                                             << QByteArray("securityProviderNum") << QMetaType::fromType<int>();
        QTest::newRow("level1KeyAlg") << &Dosipas::v1::Level1DataType::staticMetaObject << QByteArray("level1KeyAlg")
                                      << QMetaType::fromType<QByteArray>();
        // Each version has its own DataType. A list of the other version's blocks would have the
        // same property name but a different metatype, which the name comparison in properties()
        // can't tell apart.
        QTest::newRow("v1 dataSequence") << &Dosipas::v1::Level1DataType::staticMetaObject << QByteArray("dataSequence")
                                         << QMetaType::fromType<QList<Dosipas::v1::DataType>>();
        QTest::newRow("v2 dataSequence") << &Dosipas::v2::Level1DataType::staticMetaObject << QByteArray("dataSequence")
                                         << QMetaType::fromType<QList<Dosipas::v2::DataType>>();
        QTest::newRow("level2Data") << &Dosipas::v2::Level2DataType::staticMetaObject << QByteArray("level2Data")
                                    << QMetaType::fromType<Dosipas::v2::DataType>();
        QTest::newRow("level2SignedData")
            << &Dosipas::v1::UicBarcodeHeader::staticMetaObject << QByteArray("level2SignedData")
            << QMetaType::fromType<Dosipas::v1::Level2DataType>();
        QTest::newRow("content") << &Dosipas::v1::DataType::staticMetaObject << QByteArray("content")
                                 << QMetaType::fromType<QVariant>();
    }
    void propertyTypes()
    {
        QFETCH(const QMetaObject *, metaObject);
        QFETCH(QByteArray, property);
        QFETCH(QMetaType, type);
        QCOMPARE(metaObject->property(metaObject->indexOfProperty(property.constData())).metaType(), type);
    }

    void fields_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("path");
        // A variant column lets one table hold numbers, flags, texts and byte arrays. An invalid
        // variant means that the path must yield nothing.
        QTest::addColumn<QVariant>("expected");

        const auto v1Single = fixture(dosipasV1Single);
        const auto v2Single = fixture(dosipasV2Single);
        const auto v1Full = fixture(dosipasV1Full);
        const auto v2Full = fixture(dosipasV2Full);
        const auto v1Unknown = fixture(dosipasV1UnknownFormats);
        const auto v2Unknown = fixture(dosipasV2UnknownFormats);
        const auto l1 = QStringLiteral("level2SignedData.level1Data.");

        // The fixtures of both versions agree in the members checked here, so one list of rows
        // serves them, told apart by the prefix. Apart from the frame itself, only the expected
        // format differs.
        for (int version : { 1, 2 }) {
            const QByteArray prefix = QByteArray("v") + QByteArray::number(version) + ' ';
            const auto single = version == 1 ? v1Single : v2Single;
            const auto full = version == 1 ? v1Full : v2Full;
            const auto unknown = version == 1 ? v1Unknown : v2Unknown;
            const QByteArray format = version == 1 ? "U1" : "U2";
            // The explicit QByteArray turns the joined name into a real array. It lives until the
            // end of the statement, long enough for newRow() to copy the text.
            const auto row = [&](const char *name, const QByteArray &frame, const QString &path, const QVariant &v) {
                QTest::newRow(QByteArray(prefix + name).constData()) << version << frame << path << v;
            };

            row("single: format", single, QStringLiteral("format"), QVariant(format));
            row("single: raw data", single, QStringLiteral("rawData"), QVariant(single));
            row("single: provider number", single, l1 + QStringLiteral("securityProviderNum"), QVariant(1080));
            row("single: provider number set", single, l1 + QStringLiteral("securityProviderNumIsSet"), QVariant(true));
            row("single: no key id", single, l1 + QStringLiteral("keyIdIsSet"), QVariant(false));
            // An absent optional member reads as an empty or zero default. Only its IsSet property
            // tells it from a member that was sent with that value.
            row("single: no key algorithm", single, l1 + QStringLiteral("level1KeyAlg"), QVariant(QByteArray()));
            row("single: one block", single, l1 + QStringLiteral("dataSequence.0.dataFormat"),
                QVariant(QByteArray("FCB3")));
            // The frame carries the bytes of the fcbMinimal fixture unchanged, although uPER
            // doesn't align them to a byte boundary.
            row("single: the block's data", single, l1 + QStringLiteral("dataSequence.0.data"),
                QVariant(fixture(fcbMinimal)));
            row("single: no second block", single, l1 + QStringLiteral("dataSequence.1"), QVariant());
            row("single: no level 1 signature", single, QStringLiteral("level2SignedData.level1SignatureIsSet"),
                QVariant(false));
            row("single: no level 2 data", single, QStringLiteral("level2SignedData.level2DataIsSet"), QVariant(false));
            row("single: no level 2 signature", single, QStringLiteral("level2SignatureIsSet"), QVariant(false));

            row("full: provider number", full, l1 + QStringLiteral("securityProviderNum"), QVariant(32000));
            row("full: provider text", full, l1 + QStringLiteral("securityProviderIA5"),
                QVariant(QByteArray("PROVIDER")));
            row("full: key id", full, l1 + QStringLiteral("keyId"), QVariant(99999));
            row("full: key id set", full, l1 + QStringLiteral("keyIdIsSet"), QVariant(true));
            row("full: first block", full, l1 + QStringLiteral("dataSequence.0.dataFormat"),
                QVariant(QByteArray("_1080VENDOR")));
            // Without an explicit length the constructor stops at the first zero byte. The
            // expected byte strings in these rows contain none; a row with one would have to pass
            // its length.
            row("full: first block's data", full, l1 + QStringLiteral("dataSequence.0.data"),
                QVariant(QByteArray("\x01\x02\x03")));
            row("full: second block", full, l1 + QStringLiteral("dataSequence.1.dataFormat"),
                QVariant(QByteArray("FCB3")));
            // The path runs on through content into the decoded ticket, since the variant there
            // holds a type with properties of its own. The issuer name is expected as a QString
            // with letters outside ASCII, unlike the byte arrays of the header members.
            row("full: second block's ticket", full,
                l1 + QStringLiteral("dataSequence.1.content.issuingDetail.issuerName"),
                QVariant(QStringLiteral("Bahn äöü")));
            // The lower-case name is decoded as it stands. It is only the ticket selection that
            // turns this block down, see fcbOfFrameBlocks().
            row("full: third block", full, l1 + QStringLiteral("dataSequence.2.dataFormat"),
                QVariant(QByteArray("fcb3")));
            row("full: level 1 key algorithm", full, l1 + QStringLiteral("level1KeyAlg"),
                QVariant(QByteArray("1.2.840.10045.3.1.7")));
            // 4294967295 is the largest unsigned 32-bit value, so an arc doesn't have to fit into
            // a signed int.
            row("full: level 2 key algorithm of large arcs", full, l1 + QStringLiteral("level2KeyAlg"),
                QVariant(QByteArray("2.999.4294967295")));
            row("full: level 1 signing algorithm", full, l1 + QStringLiteral("level1SigningAlg"),
                QVariant(QByteArray("2.16.840.1.101.3.4.3.2")));
            row("full: level 2 signing algorithm", full, l1 + QStringLiteral("level2SigningAlg"),
                QVariant(QByteArray("1.2.840.10045.4.3.2")));
            row("full: level 2 public key", full, l1 + QStringLiteral("level2PublicKey"),
                QVariant(QByteArray("\x04\xaa\xbb\xcc")));
            row("full: level 1 signature", full, QStringLiteral("level2SignedData.level1Signature"),
                QVariant(QByteArray("\x30\x06\x02\x01\x01\x02\x01\x02")));
            row("full: dynamic content format", full, QStringLiteral("level2SignedData.level2Data.dataFormat"),
                QVariant(QByteArray("FDC1")));
            row("full: dynamic content", full, QStringLiteral("level2SignedData.level2Data.data"),
                QVariant(QByteArray("\x11\x22\x33\x44\x55")));
            // The block has data, but its format names no ticket version, so content is an invalid
            // variant.
            row("full: dynamic content holds no ticket", full, QStringLiteral("level2SignedData.level2Data.content"),
                QVariant());
            row("full: level 2 signature", full, QStringLiteral("level2Signature"),
                QVariant(QByteArray("\x30\x06\x02\x01\x03\x02\x01\x04")));

            // This fixture leaves out the provider number and the key id, so the blocks come
            // directly after the text. The two absent numbers must read as 0 and must not shift
            // the members behind them.
            row("unknown: provider text only", unknown, l1 + QStringLiteral("securityProviderIA5"),
                QVariant(QByteArray("X")));
            row("unknown: no provider number", unknown, l1 + QStringLiteral("securityProviderNum"), QVariant(0));
            row("unknown: no key id", unknown, l1 + QStringLiteral("keyId"), QVariant(0));
            row("unknown: blocks follow the provider", unknown, l1 + QStringLiteral("dataSequence.0.dataFormat"),
                QVariant(QByteArray("XYZ1")));
            // The space belongs to the decoded name and is not trimmed. It also keeps the block
            // from being taken for an FCB3 ticket.
            row("unknown: trailing space", unknown, l1 + QStringLiteral("dataSequence.1.dataFormat"),
                QVariant(QByteArray("FCB3 ")));
        }

        // Only version 2 has the validity members, so these rows stay outside the loop with a
        // fixed version.
        const auto v2row = [](const char *name, const QByteArray &frame, const QString &path, const QVariant &v) {
            QTest::newRow(name) << 2 << frame << path << v;
        };
        v2row("v2 full: end of validity year", v2Full, l1 + QStringLiteral("endOfValidityYear"), QVariant(2269));
        v2row("v2 full: end of validity day", v2Full, l1 + QStringLiteral("endOfValidityDay"), QVariant(366));
        v2row("v2 full: end of validity time", v2Full, l1 + QStringLiteral("endOfValidityTime"), QVariant(1439));
        v2row("v2 full: validity duration", v2Full, l1 + QStringLiteral("validityDuration"), QVariant(3600));
        v2row("v2 full: validity duration set", v2Full, l1 + QStringLiteral("validityDurationIsSet"), QVariant(true));
        // uPER stores a number with a fixed range as its distance from the lower bound. The lowest
        // year is therefore sent as 0 and has to come back as 2016; the shortest duration comes
        // back as 1 in the same way.
        v2row("v2 unknown: lowest year", v2Unknown, l1 + QStringLiteral("endOfValidityYear"), QVariant(2016));
        v2row("v2 unknown: no day", v2Unknown, l1 + QStringLiteral("endOfValidityDayIsSet"), QVariant(false));
        v2row("v2 unknown: no time", v2Unknown, l1 + QStringLiteral("endOfValidityTimeIsSet"), QVariant(false));
        v2row("v2 unknown: shortest duration", v2Unknown, l1 + QStringLiteral("validityDuration"), QVariant(1));
        v2row(
            "v2 single: no end of validity", v2Single, l1 + QStringLiteral("endOfValidityYearIsSet"), QVariant(false));
    }
    void fields()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, frame);
        QFETCH(QString, path);
        QFETCH(QVariant, expected);
        const auto header = decode(version, frame);
        // A rejected frame has an empty rawData, see validity(). This line therefore stops a row
        // whose frame didn't decode before its member is looked at, which matters for rows that
        // expect an absent value.
        QVERIFY(readPath(header, QStringLiteral("rawData")).toByteArray() == frame);
        const auto actual = readPath(header, path);
        // A missing list element and the content of a block without a ticket both arrive here. A
        // misspelt name gives an invalid variant too, so the paths in such rows have to be written
        // with care.
        if (!expected.isValid()) {
            QVERIFY2(!actual.isValid(), qPrintable(actual.toString()));
            return;
        }
        // The types are compared first because variants of different numeric types can be equal,
        // for instance an int 1 and a bool true.
        QCOMPARE(actual.metaType(), expected.metaType());
        QCOMPARE(actual, expected);
    }

    void validity_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");

        QTest::newRow("v1 single") << 1 << fixture(dosipasV1Single) << true;
        QTest::newRow("v1 full") << 1 << fixture(dosipasV1Full) << true;
        QTest::newRow("v1 unknown formats") << 1 << fixture(dosipasV1UnknownFormats) << true;
        QTest::newRow("v2 single") << 2 << fixture(dosipasV2Single) << true;
        QTest::newRow("v2 full") << 2 << fixture(dosipasV2Full) << true;
        QTest::newRow("v2 unknown formats") << 2 << fixture(dosipasV2UnknownFormats) << true;
        QTest::newRow("v1 single as v2") << 2 << fixture(dosipasV1Single) << false;
        QTest::newRow("v1 full as v2") << 2 << fixture(dosipasV1Full) << false;
        QTest::newRow("v2 single as v1") << 1 << fixture(dosipasV2Single) << false;
        QTest::newRow("v2 full as v1") << 1 << fixture(dosipasV2Full) << false;
        // The decoder stops after the last member, so four more bytes don't make the frame
        // invalid. validity() expects them in rawData, which is compared with the whole input.
        QTest::newRow("trailing bytes are not read") << 1 << fixture(dosipasV1Single) + QByteArray(4, '\xff') << true;
        for (int version : { 1, 2 }) {
            const QByteArray prefix = QByteArray("v") + QByteArray::number(version) + ' ';
            const QByteArray format = version == 1 ? "U1" : "U2";
            {
                // The smallest accepted frame: with every optional member absent, the block count
                // of 0 is the last thing to be read.
                auto w = headerUpToBlocks(version, format);
                w.writeLength(0);
                QTest::newRow(QByteArray(prefix + "no blocks").constData())
                    << version << w.padToBytes(0).data() << true;
            }
            {
                // This frame and the next two differ from the accepted one above in their format
                // alone, so it is the format that gets them rejected. Case, length and digit all
                // have to match.
                auto w = headerUpToBlocks(version, format.toLower());
                w.writeLength(0);
                QTest::newRow(QByteArray(prefix + "format in lower case").constData())
                    << version << w.padToBytes(0).data() << false;
            }
            {
                auto w = headerUpToBlocks(version, format + ' ');
                w.writeLength(0);
                QTest::newRow(QByteArray(prefix + "format with trailing space").constData())
                    << version << w.padToBytes(0).data() << false;
            }
            {
                auto w = headerUpToBlocks(version, "U3");
                w.writeLength(0);
                QTest::newRow(QByteArray(prefix + "other format").constData())
                    << version << w.padToBytes(0).data() << false;
            }
            {
                auto w = headerUpToBlocks(version, format);
                // In uPER a length byte starting with the bits 11 announces fragments, and its low
                // six bits count units of 16384, from 1 to 4. Here they hold 5. The padding puts
                // further bytes behind the count, so the frame doesn't just end there.
                w.write(0xc5, 8);
                QTest::newRow(QByteArray(prefix + "invalid block count").constData())
                    << version << w.padToBytes(16).data() << false;
            }
            {
                auto w = headerUpToBlocks(version, format);
                // One unit, so 16384 blocks are announced. Each block needs at least two lengths,
                // for its format and its data, and 32 bytes can't hold that many.
                w.write(0xc1, 8);
                QTest::newRow(QByteArray(prefix + "16384 blocks in a few bytes").constData())
                    << version << w.padToBytes(32).data() << false;
            }
            {
                auto w = headerUpToBlocks(version, format);
                // Four units, 4 * 16384 = 65536, the largest count that a single fragment can
                // announce.
                w.write(0xc4, 8);
                QTest::newRow(QByteArray(prefix + "65536 blocks in a few bytes").constData())
                    << version << w.padToBytes(32).data() << false;
            }
            {
                auto w = headerUpToBlocks(version, format);
                // Three blocks are counted and one is written, so the data runs out while the
                // second is read.
                w.writeLength(3);
                writeBlock(w, "FCB3", QByteArray(7, '\0'));
                QTest::newRow(QByteArray(prefix + "fewer blocks than counted").constData())
                    << version << w.padToBytes(0).data() << false;
            }
            {
                auto w = headerUpToBlocks(version, format);
                // The block announces 16000 octets, but only 64 bits, or 8 octets, follow. Since
                // 16000 is below 16384, it is a plain length without fragments.
                w.writeLength(1).writeIA5("FCB3").writeLength(16000).write(0, 64);
                QTest::newRow(QByteArray(prefix + "block data longer than the frame").constData())
                    << version << w.padToBytes(0).data() << false;
            }
            {
                // headerUpToBlocks() is of no use here, because the length that fails is that of
                // the format, the first member after the presence bit.
                BitWriter w;
                w.writeBit(false).writeLength(16000).write(0, 64);
                QTest::newRow(QByteArray(prefix + "format longer than the frame").constData())
                    << version << w.padToBytes(0).data() << false;
            }
            {
                // level1KeyAlg announces 100 octets, far more than follow
                BitWriter w;
                w.writeBit(false).writeIA5(format).write(0, 2);
                // The fourth presence bit belongs to level1KeyAlg, after those of the two provider
                // members and the key id. It is the fourth from the left in both versions, hence
                // the longer literal for the 12 bits of version 2.
                w.write(version == 1 ? 0b00010000 : 0b000100000000, version == 1 ? 8 : 12);
                // dataSequence precedes level1KeyAlg, so an empty block list has to be written
                // first. Padding brings the frame to 16 bytes, still well short of the 100 octets
                // announced.
                w.writeLength(0).writeLength(100).write(0x2a, 8);
                QTest::newRow(QByteArray(prefix + "object identifier longer than the frame").constData())
                    << version << w.padToBytes(16).data() << false;
            }
            {
                auto w = headerUpToBlocks(version, format);
                w.writeLength(1);
                // The same block as in "fewer blocks than counted", now with a matching count,
                // which shows that the other frame fails because of its count.
                writeBlock(w, "FCB3", QByteArray(7, '\0'));
                QTest::newRow(QByteArray(prefix + "one block").constData())
                    << version << w.padToBytes(0).data() << true;
            }
        }
        {
            // a format of "U1" whose level 2 signature announces more than the frame holds
            auto w = headerUpToBlocks(1, "U1");
            // Sets the first bit of the frame, the presence bit of the level 2 signature, after
            // the rest has been written. Without blocks or level 2 data the signature's length
            // comes right after the zero count: 200 octets are announced and none follow.
            w.writeAt(0, 1, 1);
            w.writeLength(0).writeLength(200);
            QTest::newRow("v1 signature longer than the frame") << 1 << w.padToBytes(0).data() << false;
        }
    }
    void validity()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        QCOMPARE(isValid(version, data), valid);
        // An accepted frame is kept whole, while a rejected one leaves rawData empty even if some
        // of its members were read.
        QCOMPARE(readPath(decode(version, data), QStringLiteral("rawData")).toByteArray(), valid ? data : QByteArray());
    }

    void emptyInput()
    {
        // From here on any warning fails the test, so empty input has to be turned down silently,
        // unlike the damaged frame in decodingErrorWarns().
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // The extra parentheses make this a variable; without them the line would declare a
        // function.
        const Dosipas::v1::UicBarcodeHeader v1((QByteArray()));
        QVERIFY(!v1.isValid());
        QVERIFY(v1.rawData().isEmpty());
        QVERIFY(v1.format.isEmpty());
        const Dosipas::v2::UicBarcodeHeader v2((QByteArray()));
        QVERIFY(!v2.isValid());
        QVERIFY(!Dosipas::v2::UicBarcodeHeader().isValid());
    }

    void decodingErrorWarns()
    {
        // "U1" is read, but the block count is invalid: the members read so far stay
        auto w = headerUpToBlocks(1, "U1");
        w.write(0xc5, 8);
        // Has to come before the decoding that it applies to. The test also fails if no such
        // warning is printed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^uPER decoding error at offset ")));
        const Dosipas::v1::UicBarcodeHeader header(w.padToBytes(16).data());
        QVERIFY(!header.isValid());
        // The format stays filled although the header is invalid, so a member with a value doesn't
        // prove that the frame was accepted.
        QCOMPARE(header.format, QByteArray("U1"));
    }

    void truncated_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("frame");

        QTest::newRow("v1 single") << 1 << fixture(dosipasV1Single);
        QTest::newRow("v1 full") << 1 << fixture(dosipasV1Full);
        QTest::newRow("v1 unknown formats") << 1 << fixture(dosipasV1UnknownFormats);
        QTest::newRow("v2 single") << 2 << fixture(dosipasV2Single);
        QTest::newRow("v2 full") << 2 << fixture(dosipasV2Full);
        QTest::newRow("v2 unknown formats") << 2 << fixture(dosipasV2UnknownFormats);
    }
    void truncated()
    {
        // a frame cut anywhere is rejected, however many of its members were read
        QFETCH(int, version);
        QFETCH(QByteArray, frame);
        // The whole frame has to pass first, otherwise the rejection of its shorter forms would
        // show nothing.
        QVERIFY(isValid(version, frame));
        // Runs from the empty frame to one byte short of the full one. A fixture has to end with a
        // byte that the decoder needs: bytes after the last member are not read, so cutting them
        // off would leave a valid frame.
        for (qsizetype size = 0; size < frame.size(); ++size) {
            QVERIFY2(!isValid(version, frame.left(size)), qPrintable(QString::number(size)));
        }
    }

    void fcbSelection_data()
    {
        QTest::addColumn<QByteArray>("dataFormat");
        QTest::addColumn<QByteArray>("data");
        // Position of the ticket type in the variant that fcb() returns: 0 for v13, 1 for v2 and 2
        // for v3. With -1 no ticket is expected, and contentType is then the invalid metatype.
        QTest::addColumn<int>("index");
        QTest::addColumn<QMetaType>("contentType");

        const auto v3 = fixture(fcbReservation);
        // every member of a ticket of any version absent, the issuing data at its lowest values
        const QByteArray zeros(16, '\0');
        const auto none = QMetaType();
        QTest::newRow("FCB3") << QByteArray("FCB3") << v3 << 2 << QMetaType::fromType<Fcb::v3::UicRailTicketData>();
        QTest::newRow("FCB2") << QByteArray("FCB2") << zeros << 1 << QMetaType::fromType<Fcb::v2::UicRailTicketData>();
        QTest::newRow("FCB1") << QByteArray("FCB1") << zeros << 0 << QMetaType::fromType<Fcb::v13::UicRailTicketData>();
        // This row and the four after it use data that decodes under "FCB3", so only the format
        // name can be the reason why there is no ticket.
        QTest::newRow("lower case") << QByteArray("fcb3") << v3 << -1 << none;
        QTest::newRow("trailing space") << QByteArray("FCB3 ") << v3 << -1 << none;
        QTest::newRow("prefix only") << QByteArray("FCB") << v3 << -1 << none;
        QTest::newRow("dynamic content") << QByteArray("FDC1") << v3 << -1 << none;
        QTest::newRow("empty format") << QByteArray() << v3 << -1 << none;
        // the top-level extension bit of each version, then nothing
        QTest::newRow("FCB3 that fails") << QByteArray("FCB3") << QByteArray("\xff") << -1 << none;
        QTest::newRow("FCB2 that fails") << QByteArray("FCB2") << QByteArray("\xff") << -1 << none;
        QTest::newRow("FCB1 that fails") << QByteArray("FCB1") << QByteArray("\xff") << -1 << none;
        // A matching format is not enough: without data there is no ticket either.
        QTest::newRow("FCB3 without data") << QByteArray("FCB3") << QByteArray() << -1 << none;
    }
    void fcbSelection()
    {
        QFETCH(QByteArray, dataFormat);
        QFETCH(QByteArray, data);
        QFETCH(int, index);
        QFETCH(QMetaType, contentType);

        // A block filled by hand will do, since the selection needs nothing from the frame around
        // it.
        Dosipas::v2::DataType block;
        block.dataFormat = dataFormat;
        block.data = data;
        const auto ticket = block.fcb();
        QCOMPARE(ticket.has_value(), index >= 0);
        // After the comparison above a ticket is present exactly when index is not negative, so
        // the position is checked in just those rows.
        if (ticket) {
            QCOMPARE(int(ticket->index()), index);
        }
        // The same choice as seen through the property system: content has to hold the type that
        // fcb() picked, or be invalid if there was none.
        const auto content = readPath(QVariant::fromValue(block), QStringLiteral("content"));
        QCOMPARE(content.metaType(), contentType);
    }

    void fcbOfFrameBlocks()
    {
        // walked in order as the document processor does: the first block with ticket data wins
        const Dosipas::v1::UicBarcodeHeader header(fixture(dosipasV1Full));
        QVERIFY(header.isValid());
        const auto &blocks = header.level2SignedData.level1Data.dataSequence;
        QCOMPARE(blocks.size(), 3);
        // The first block has a vendor format and the third a lower-case name, so the second is
        // the only one of the three with a ticket.
        QVERIFY(!blocks.at(0).fcb());
        const auto ticket = blocks.at(1).fcb();
        QVERIFY(ticket);
        QCOMPARE(ticket->index(), 2u);
        const auto &v3 = std::get<Fcb::v3::UicRailTicketData>(*ticket);
        QVERIFY(v3.isValid());
        QCOMPARE(v3.issuingDetail.issuingYear, 2024);
        QCOMPARE(v3.issuingDetail.issuingDay, 131);
        QVERIFY(!blocks.at(2).fcb());
        // The level 2 data is a block of the same type and can be asked for a ticket too; its
        // format "FDC1" gives none.
        QVERIFY(!header.level2SignedData.level2Data.fcb());

        const Dosipas::v2::UicBarcodeHeader single(fixture(dosipasV2Single));
        const auto minimal = single.level2SignedData.level1Data.dataSequence.at(0).fcb();
        QVERIFY(minimal);
        // Position 2 is the v3 ticket type again. The minimal ticket holds the lowest issuing
        // year, 2016.
        QCOMPARE(std::get<2>(*minimal).issuingDetail.issuingYear, 2016);

        const Dosipas::v2::UicBarcodeHeader unknown(fixture(dosipasV2UnknownFormats));
        // The formats include "XYZ1" and "FCB3 " with a trailing space, so neither a foreign name
        // nor a near match leads to a ticket.
        for (const auto &block : unknown.level2SignedData.level1Data.dataSequence) {
            QVERIFY(!block.fcb());
        }
    }

    void contentIsASequence()
    {
        // scripts iterate the data blocks through the variant
        const Dosipas::v2::UicBarcodeHeader header(fixture(dosipasV2Full));
        const auto blocks
            = readPath(QVariant::fromValue(header), QStringLiteral("level2SignedData.level1Data.dataSequence"));
        // Conversion to QVariantList and access through QSequentialIterable are two ways to the
        // same list, the second being the one that readPath() takes. Both have to work for a list
        // of blocks.
        QVERIFY(blocks.canConvert<QVariantList>());
        QCOMPARE(blocks.value<QSequentialIterable>().size(), 3);
    }
};

// Starts a QCoreApplication only, so the tests run without a display. The moc output is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(DosipasTest)
#include "tst_dosipas.moc"
