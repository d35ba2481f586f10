/*
 * Builds a pass from a ZIP file held in memory. fromData reads pass.json, finds the style object,
 * loads the English string table and only then reads the texts, because each localised text is
 * looked up in that table. Values are formatted once, while reading, and kept in Private, from
 * which the getters return them. The Variant methods wrap the same lists for scripts.
 */
#include "pass.h"

#include <ziparchive/zipreader.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <cmath>

using namespace Walmora;

namespace {
Q_LOGGING_CATEGORY(passLog, "org.halvex.tavimo", QtWarningMsg)

// The style keys of pass.json in the order of Pass::Type.
constexpr const char16_t *styleKeys[] = { u"boardingPass", u"coupon", u"eventTicket", u"generic", u"storeCard" };
// Same order as Pass::TransitType, because the index found here is cast to it.
constexpr const char16_t *transitTypes[] = { u"PKTransitTypeAir", u"PKTransitTypeBoat", u"PKTransitTypeBus",
    u"PKTransitTypeTrain", u"PKTransitTypeGeneric" };
// In the order of Barcode::Format but without Invalid, so index 0 stands for QR, whose value is 1.
constexpr const char16_t *barcodeFormats[]
    = { u"PKBarcodeFormatQR", u"PKBarcodeFormatPDF417", u"PKBarcodeFormatAztec", u"PKBarcodeFormatCode128" };

using Strings = QHash<QString, QString>;

/** Reads one quoted text of a .strings file starting at @p pos (at the opening quote). */
bool readQuoted(QStringView text, qsizetype &pos, QString &out)
{
    out.clear();
    // The first increment steps over the opening quote.
    for (++pos; pos < text.size(); ++pos) {
        const auto c = text[pos];
        if (c == u'"') {
            // Leaves pos behind the closing quote, or the next skipToQuote would take it for an
            // opening one.
            ++pos;
            return true;
        }
        if (c == u'\\' && pos + 1 < text.size()) {
            // Apart from n and t, an escaped character stands for itself, so an escaped quote does
            // not end the text.
            const auto e = text[++pos];
            out += e == u'n' ? u'\n' : e == u't' ? u'\t' : e;
        } else {
            out += c;
        }
    }
    // The text ended before a closing quote. What out holds is partial, and parseStrings drops it.
    return false;
}

// Finds the next quote outside comments, or the text size when there is none. The equals signs and
// semicolons between texts are passed over like any other character, so their presence is not
// checked.
qsizetype skipToQuote(QStringView text, qsizetype pos)
{
    while (pos < text.size() && text[pos] != u'"') {
        // comments may quote, so skip them whole
        if (text[pos] == u'/' && pos + 1 < text.size() && text[pos + 1] == u'*') {
            const auto end = text.indexOf(u"*/", pos + 2);
            pos = end < 0 ? text.size() : end + 2;
        } else if (text[pos] == u'/' && pos + 1 < text.size() && text[pos + 1] == u'/') {
            const auto end = text.indexOf(u'\n', pos + 2);
            pos = end < 0 ? text.size() : end + 1;
        } else {
            ++pos;
        }
    }
    return pos;
}

// "key" = "value"; lines, UTF-16 with byte-order mark or UTF-8.
Strings parseStrings(const QByteArray &data)
{
    Strings strings;
    // Goes by the byte-order mark; without one the data is taken as UTF-8.
    auto encoding = QStringConverter::encodingForData(data);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    const QString text = decoder(data);
    QString key;
    QString value;
    qsizetype pos = 0;
    // Each round takes one key and one value. An unfinished pair ends the parsing, but the pairs
    // before it are kept.
    while ((pos = skipToQuote(text, pos)) < text.size()) {
        if (!readQuoted(text, pos, key)) {
            break;
        }
        pos = skipToQuote(text, pos);
        if (pos >= text.size() || !readQuoted(text, pos, value)) {
            break;
        }
        // A repeated key keeps its last value.
        strings.insert(key, value);
    }
    return strings;
}

// Position of a name in one of the arrays above, or -1. The array size is deduced, so a new entry
// needs no change here.
template<std::size_t N>
int indexOf(const char16_t *const (&names)[N], const QString &name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QStringView(names[i])) {
            return int(i);
        }
    }
    return -1;
}

// Anything but a string, and any string that is not an ISO date, gives an invalid QDateTime.
QDateTime parseDate(const QJsonValue &v)
{
    return v.isString() ? QDateTime::fromString(v.toString(), Qt::ISODate) : QDateTime();
}

// A number written as a JSON string does not count and gives the fallback.
double numberOr(const QJsonValue &v, double fallback)
{
    return v.isDouble() ? v.toDouble() : fallback;
}
} // namespace

// Filled while fromData runs; the methods of Pass only read it afterwards.
struct Pass::Private
{
    Type type = Generic;
    TransitType transitType = OtherTransit;
    QString passTypeIdentifier;
    QString serialNumber;
    QString organizationName;
    QString description;
    QString logoText;
    QDateTime relevantDate;
    QDateTime expirationDate;
    QList<Barcode> barcodes;
    QList<Location> locations;
    QList<Field> fieldGroups[5]; // header, primary, secondary, auxiliary, back

    // Translations by source text, needed only during reading.
    Strings strings;

    // Uses the text itself as the key into the table and returns it unchanged when there is no
    // entry. A value that is not a string is looked up as an empty text.
    QString localized(const QJsonValue &v) const
    {
        const auto s = v.toString();
        const auto it = strings.constFind(s);
        return it == strings.constEnd() ? s : it.value();
    }
    Field readField(const QJsonObject &obj) const;
    void readBarcode(const QJsonValue &v);
};

// Decides by the JSON type first: a number stays a number. Anything else is tried as a date only
// if the field names a date or time style, so a plain text that merely looks like a date stays
// text.
Field Pass::Private::readField(const QJsonObject &obj) const
{
    const auto v = obj.value(QLatin1String("value"));
    QVariant value;
    QString display;
    if (v.isDouble()) {
        value = v.toDouble();
        const auto currency = obj.value(QLatin1String("currencyCode")).toString();
        // An amount gets two decimals and its currency: 12.5 with "EUR" shows as "12.50 EUR", and
        // without a currency as "12.5".
        display = currency.isEmpty() ? QString::number(v.toDouble())
                                     : QString::number(v.toDouble(), 'f', 2) + u' ' + currency;
    } else {
        const auto dateStyle = obj.value(QLatin1String("dateStyle")).toString();
        const auto timeStyle = obj.value(QLatin1String("timeStyle")).toString();
        const auto dt = (!dateStyle.isEmpty() || !timeStyle.isEmpty()) ? parseDate(v) : QDateTime();
        if (dt.isValid()) {
            value = dt;
            const bool showDate = !dateStyle.isEmpty() && dateStyle != QLatin1String("PKDateStyleNone");
            const bool showTime = !timeStyle.isEmpty() && timeStyle != QLatin1String("PKDateStyleNone");
            // One visible part gives that part alone; both or neither give date and time. A
            // dateStyle of PKDateStyleShort without a timeStyle shows "2024-05-01".
            const auto format = showDate && !showTime ? QStringLiteral("yyyy-MM-dd")
                : showTime && !showDate               ? QStringLiteral("HH:mm")
                                                      : QStringLiteral("yyyy-MM-dd HH:mm");
            // Keeps the offset the date was written with: "2024-05-01T18:30+02:00" shows 18:30
            // whatever the local zone is.
            display = dt.toString(format);
        } else {
            // Also reached by a field with a date style whose value does not parse as a date.
            display = localized(v);
            value = display;
        }
    }
    return Field(
        obj.value(QLatin1String("key")).toString(), localized(obj.value(QLatin1String("label"))), value, display);
}

void Pass::Private::readBarcode(const QJsonValue &v)
{
    const auto obj = v.toObject();
    // Adding one turns the -1 of an unknown name into Invalid, and index 2, PKBarcodeFormatAztec,
    // into Aztec = 3.
    const auto format = indexOf(barcodeFormats, obj.value(QLatin1String("format")).toString()) + 1;
    const auto message = obj.value(QLatin1String("message")).toString();
    // A barcode without a message is dropped, while one of unknown format is kept as Invalid.
    if (message.isEmpty()) {
        return;
    }
    barcodes.push_back(Barcode(Barcode::Format(format), message, obj.value(QLatin1String("messageEncoding")).toString(),
        obj.value(QLatin1String("altText")).toString()));
}

Pass::Pass(std::unique_ptr<Private> &&dd, QObject *parent)
    : QObject(parent)
    , d(std::move(dd))
{ }

// Defined here because unique_ptr needs the complete Private to delete it.
Pass::~Pass() = default;

// Gives null unless there is a readable archive, a JSON object in pass.json and a style object in
// it. Other missing parts only leave empty or default values.
Pass *Pass::fromData(const QByteArray &data, QObject *parent)
{
    const ZipArchive::ZipReader zip(data);
    if (!zip.isValid()) {
        return nullptr;
    }
    // A missing or oversized entry comes back empty, which then fails to parse as JSON below.
    const auto json = zip.read(QStringLiteral("pass.json"), MaximumPassJsonSize);
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(json, &error);
    if (!doc.isObject()) {
        qCDebug(passLog) << "pass.json missing or unreadable:" << error.errorString();
        return nullptr;
    }
    const auto obj = doc.object();

    auto d = std::make_unique<Private>();
    QJsonObject style;
    bool hasStyle = false;
    // The first style in array order wins if there are several, and its index becomes the type:
    // eventTicket at 2 is EventTicket.
    for (std::size_t i = 0; i < std::size(styleKeys); ++i) {
        const auto v = obj.value(QStringView(styleKeys[i]));
        if (v.isObject()) {
            d->type = Type(i);
            style = v.toObject();
            hasStyle = true;
            break;
        }
    }
    if (!hasStyle) {
        qCDebug(passLog) << "pass.json without pass style";
        return nullptr;
    }

    // English texts: the pass's own ones are the source language when there is no English table.
    const auto strings = zip.read(QStringLiteral("en.lproj/pass.strings"), MaximumPassJsonSize);
    // Has to precede the first call of localized, which would otherwise return the untranslated
    // text.
    if (!strings.isEmpty()) {
        d->strings = parseStrings(strings);
    }

    // Identifiers are taken as they stand; the display texts after them go through the table.
    d->passTypeIdentifier = obj.value(QLatin1String("passTypeIdentifier")).toString();
    d->serialNumber = obj.value(QLatin1String("serialNumber")).toString();
    d->organizationName = d->localized(obj.value(QLatin1String("organizationName")));
    d->description = d->localized(obj.value(QLatin1String("description")));
    d->logoText = d->localized(obj.value(QLatin1String("logoText")));
    d->relevantDate = parseDate(obj.value(QLatin1String("relevantDate")));
    d->expirationDate = parseDate(obj.value(QLatin1String("expirationDate")));

    const auto transit = indexOf(transitTypes, style.value(QLatin1String("transitType")).toString());
    // An absent or unknown type ends as OtherTransit, the same value PKTransitTypeGeneric gets
    // from its index 4.
    d->transitType = transit < 0 ? OtherTransit : TransitType(transit);

    const auto barcodes = obj.value(QLatin1String("barcodes"));
    // The array takes precedence over the single barcode, even when it is empty.
    if (barcodes.isArray()) {
        for (const auto &b : barcodes.toArray()) {
            d->readBarcode(b);
        }
    } else if (obj.value(QLatin1String("barcode")).isObject()) {
        d->readBarcode(obj.value(QLatin1String("barcode")));
    }

    for (const auto &l : obj.value(QLatin1String("locations")).toArray()) {
        const auto loc = l.toObject();
        const auto lat = numberOr(loc.value(QLatin1String("latitude")), NAN);
        const auto lon = numberOr(loc.value(QLatin1String("longitude")), NAN);
        // A place needs both coordinates as numbers, or it is dropped. A missing altitude is kept
        // as NaN.
        if (std::isnan(lat) || std::isnan(lon)) {
            continue;
        }
        d->locations.push_back(Location(lat, lon, numberOr(loc.value(QLatin1String("altitude")), NAN),
            d->localized(loc.value(QLatin1String("relevantText")))));
    }

    // The positions here are the indexes into fieldGroups, which the group getters use as plain
    // numbers. A change of order must be made in both.
    static constexpr const char16_t *groups[]
        = { u"headerFields", u"primaryFields", u"secondaryFields", u"auxiliaryFields", u"backFields" };
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        for (const auto &f : style.value(QStringView(groups[g])).toArray()) {
            if (f.isObject()) {
                d->fieldGroups[g].push_back(d->readField(f.toObject()));
            }
        }
    }
    // The texts are all translated by now, so the table would only take up memory.
    d->strings.clear();
    return new Pass(std::move(d), parent);
}

Pass::Type Pass::type() const
{
    return d->type;
}

Pass::TransitType Pass::transitType() const
{
    return d->transitType;
}

QString Pass::passTypeIdentifier() const
{
    return d->passTypeIdentifier;
}

QString Pass::serialNumber() const
{
    return d->serialNumber;
}

QString Pass::organizationName() const
{
    return d->organizationName;
}

QString Pass::description() const
{
    return d->description;
}

QString Pass::logoText() const
{
    return d->logoText;
}

QDateTime Pass::relevantDate() const
{
    return d->relevantDate;
}

QDateTime Pass::expirationDate() const
{
    return d->expirationDate;
}

QList<Barcode> Pass::barcodes() const
{
    return d->barcodes;
}

QList<Location> Pass::locations() const
{
    return d->locations;
}

QList<Field> Pass::headerFields() const
{
    return d->fieldGroups[0];
}

QList<Field> Pass::primaryFields() const
{
    return d->fieldGroups[1];
}

QList<Field> Pass::secondaryFields() const
{
    return d->fieldGroups[2];
}

QList<Field> Pass::auxiliaryFields() const
{
    return d->fieldGroups[3];
}

QList<Field> Pass::backFields() const
{
    return d->fieldGroups[4];
}

QList<Field> Pass::fields() const
{
    QList<Field> all;
    for (const auto &group : d->fieldGroups) {
        all += group;
    }
    return all;
}

// QVariant::fromValue needs T to be a known metatype, which the element headers declare.
template<typename T>
static QVariantList toVariantList(const QList<T> &list)
{
    QVariantList l;
    l.reserve(list.size());
    for (const auto &v : list) {
        l.push_back(QVariant::fromValue(v));
    }
    return l;
}

QVariantList Pass::barcodesVariant() const
{
    return toVariantList(d->barcodes);
}

QVariantList Pass::locationsVariant() const
{
    return toVariantList(d->locations);
}

QVariantList Pass::fieldsVariant() const
{
    return toVariantList(fields());
}

// When a key occurs twice, the field later in fields() replaces the earlier one, so a back field
// wins over a header field.
QVariantMap Pass::fieldsByKey() const
{
    QVariantMap map;
    for (const auto &f : fields()) {
        map.insert(f.key(), QVariant::fromValue(f));
    }
    return map;
}
