/*
 * Reads the fields of an RCT2 ticket from fixed rows and columns of its text layout. Most getters
 * first ask type(), which searches the title for key words, because the same cells mean different
 * things on different tickets. Travel dates are printed without a year and take it from the first
 * day of validity or, failing that, from the context date. Nothing is cached, so each getter reads
 * the layout anew. Prices need a finder function that is set once for the whole process.
 */
#include "rct2ticket.h"

#include <QRegularExpression>

#include <atomic>
#include <cmath>
#include <limits>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

// QSharedData supplies the reference count that lets copies of a ticket share this data.
class Tavimo::Rct2TicketPrivate : public QSharedData
{
public:
    Uic9183TicketLayout layout;
    // Consulted only when the layout has no readable first day of validity.
    QDateTime contextDate;
};

namespace {
// Null until setPriceFinder() is called; until then no ticket has a price. Atomic, so it may be
// set while other threads read prices.
std::atomic<Rct2Ticket::PriceFinder> s_priceFinder { nullptr };

struct KeyWord
{
    // Has to be in folded case, and without spaces if it is to match a title row, from which the
    // spaces are removed.
    QStringView word;
    Rct2Ticket::Type type;
};

// Title words of the railways, the compound ones first so that they win over their parts.
constexpr KeyWord TypeKeyWords[] = {
    { u"ticket+reservation", Rct2Ticket::TransportReservation },
    { u"ticket+reservati", Rct2Ticket::TransportReservation },
    { u"ticketwithreservation", Rct2Ticket::TransportReservation },
    { u"fahrschein+reservierung", Rct2Ticket::TransportReservation },
    { u"menetjegy+helyjegy", Rct2Ticket::TransportReservation },
    { u"upgrade", Rct2Ticket::Upgrade },
    { u"aufpreis", Rct2Ticket::Upgrade },
    { u"ticket", Rct2Ticket::Transport },
    { u"billet", Rct2Ticket::Transport },
    { u"fahrkarte", Rct2Ticket::Transport },
    { u"fahrschein", Rct2Ticket::Transport },
    { u"cestovny listok", Rct2Ticket::Transport },
    { u"jizdenka", Rct2Ticket::Transport },
    { u"menetjegy", Rct2Ticket::Transport },
    { u"reservation", Rct2Ticket::Reservation },
    { u"reservierung", Rct2Ticket::Reservation },
    { u"helyjegy", Rct2Ticket::Reservation },
    { u"interrail", Rct2Ticket::RailPass },
    { u"enkele reis", Rct2Ticket::Transport },
};

// Empties a text made of stars alone, such as "***"; any other text is returned whole, its stars
// included. A space counts as another character, so callers trim first.
QString starFiltered(const QString &s)
{
    for (const QChar c : s) {
        if (c != QLatin1Char('*')) {
            return s;
        }
    }
    return {};
}

bool containsDigit(QStringView s)
{
    for (const QChar c : s) {
        if (c.isDigit()) {
            return true;
        }
    }
    return false;
}

// @p count ASCII digits at @p offset as a number, or -1.
int digitsAt(QStringView s, qsizetype offset, int count)
{
    // Too short a text is a failure, not a shorter number, so callers need no length test of their
    // own.
    if (offset + count > s.size()) {
        return -1;
    }
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const auto c = s[offset + i].unicode();
        // QChar::isDigit() would also accept the digits of other scripts, for which the
        // subtraction below gives wrong values.
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

struct DayMonth
{
    int day = 0; // 0 when the text is no date
    int month = 0;
};

// Exactly "dd", the separator, "MM". Any day the month can have, 29 February
// included: the year is decided later.
DayMonth dayMonth(QStringView s, char separator)
{
    if (s.size() != 5 || s[2] != QLatin1Char(separator)) {
        return {};
    }
    const int day = digitsAt(s, 0, 2);
    const int month = digitsAt(s, 3, 2);
    // 2000 is a leap year, so 29.02 passes, while 31.04 fails.
    if (day < 0 || month < 0 || !QDate(2000, month, day).isValid()) {
        return {};
    }
    return { day, month };
}

// Exactly "hh", the separator, "mm".
QTime timeOfDay(QStringView s, char separator)
{
    if (s.size() != 5 || s[2] != QLatin1Char(separator)) {
        return {};
    }
    const int hour = digitsAt(s, 0, 2);
    const int minute = digitsAt(s, 3, 2);
    if (hour < 0 || minute < 0) {
        return {};
    }
    // Out of range numbers such as 12:75 give an invalid QTime.
    return QTime(hour, minute);
}

// With the spaces gone, a spaced title such as "B I L L E T" still equals its key word "billet".
QString foldedTitleRow(const QString &row)
{
    return row.trimmed().remove(QLatin1Char(' ')).toCaseFolded();
}

// The patterns are compiled once, at the first call. Index 0 expects a train category between
// number and coach, index 1 none; other indexes are out of range.
const QRegularExpression &trainRowPattern(int index)
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(
            uR"(ZUG +(?P<train_number>\d+) +(?P<train_category>[A-Z][A-Z0-9]+) +WAGEN +(?P<coach>\d+) +PLATZ +(?P<seat>\d[\d, ]+))"_s,
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(uR"(ZUG +(?P<train_number>\d+) +WAGEN +(?P<coach>\d+) +PLATZ +(?P<seat>\d[\d, ]+))"_s,
            QRegularExpression::CaseInsensitiveOption),
    };
    return patterns[index];
}
} // namespace

// Applies to all tickets, existing ones included. Null turns prices off again.
void Rct2Ticket::setPriceFinder(PriceFinder finder)
{
    s_priceFinder.store(finder);
}

Rct2Ticket::Rct2Ticket()
    : d(new Rct2TicketPrivate)
{ }

Rct2Ticket::Rct2Ticket(const Uic9183TicketLayout &layout)
    : d(new Rct2TicketPrivate)
{
    d->layout = layout;
}

// Defaulted here because Rct2TicketPrivate is a complete type only in this source file.
Rct2Ticket::Rct2Ticket(const Rct2Ticket &) = default;
Rct2Ticket::Rct2Ticket(Rct2Ticket &&) noexcept = default;
Rct2Ticket::~Rct2Ticket() = default;
Rct2Ticket &Rct2Ticket::operator=(const Rct2Ticket &) = default;
Rct2Ticket &Rct2Ticket::operator=(Rct2Ticket &&) noexcept = default;

bool Rct2Ticket::isValid() const
{
    if (!d->layout.isValid()) {
        return false;
    }
    // some issuers swap the letters of the standard's name
    const auto type = d->layout.type();
    return type == "RCT2"_L1 || type == "RTC2"_L1;
}

// Matters for tickets whose validity row holds no date; the others keep the year of their first
// day of validity.
void Rct2Ticket::setContextDate(const QDateTime &contextDate)
{
    d->contextDate = contextDate;
}

QDate Rct2Ticket::firstDayOfValidity() const
{
    // Words before the date are skipped up to the first digit, so the date has to be the first
    // number in the row.
    const auto text = d->layout.text(3, 1, 48, 1);
    qsizetype start = 0;
    while (start < text.size() && !text[start].isDigit()) {
        ++start;
    }
    if (start == text.size()) {
        return {};
    }
    const auto rest = QStringView(text).mid(start);
    // dd.MM.yyyy, dd/MM/yyyy, dd.MM.yy, then yyyy alone
    QDate date;
    // The four-digit year has to be tried before the two-digit one, which would also accept
    // "01.05.2024", take 20 as the year and give 2020.
    for (const char separator : { '.', '/' }) {
        if (const auto dm = dayMonth(rest.left(5), separator);
            dm.day && rest.size() >= 10 && rest[5] == QLatin1Char(separator)) {
            if (const int year = digitsAt(rest, 6, 4); year >= 0) {
                date = QDate(year, dm.month, dm.day);
            }
        }
        if (date.isValid()) {
            break;
        }
    }
    if (!date.isValid() && rest.size() >= 8 && rest[5] == '.'_L1) {
        if (const auto dm = dayMonth(rest.left(5), '.'); dm.day) {
            if (const int year = digitsAt(rest, 6, 2); year >= 0) {
                // 24 becomes 1924 here and 2024 in the return below.
                date = QDate(1900 + year, dm.month, dm.day);
            }
        }
    }
    if (!date.isValid()) {
        if (const int year = digitsAt(rest, 0, 4); year >= 0) {
            // A year alone stands for its 1 January, which makes it the earliest reference for
            // localTime().
            date = QDate(year, 1, 1);
        }
    }
    if (!date.isValid()) {
        return {};
    }
    // two-digit years are of this century
    return date.year() <= 1999 ? date.addYears(100) : date;
}

// Combines a day and month with a year that puts them on or after the reference. With a first day
// of validity of 30.12.2024, "31.12" stays in 2024 and "02.01" moves to 2025. Date and time are
// parsed separately, so one can be invalid without the other.
Rct2Ticket::LocalTime Rct2Ticket::localTime(const QString &dateText, const QString &timeText) const
{
    DayMonth dm = dayMonth(dateText, '.');
    if (!dm.day) {
        dm = dayMonth(dateText, '/');
    }
    if (!dm.day) {
        dm = dayMonth(dateText, '-');
    }
    QTime time = timeOfDay(timeText, ':');
    if (!time.isValid()) {
        time = timeOfDay(timeText, '.');
    }

    QDate reference = firstDayOfValidity();
    if (!reference.isValid()) {
        reference = d->contextDate.date();
    }
    // Without any reference the year is 0, which QDate does not have, and a text that is no date
    // leaves month and day 0; both give an invalid date.
    QDate date(reference.year(), dm.month, dm.day);
    // the layout gives no year: a date before the reference is in the next one
    if (date.isValid() && date < reference) {
        date = date.addYears(1);
    }
    return { date, time };
}

QDateTime Rct2Ticket::outboundDepartureTime() const
{
    // Row 6 is the outbound journey and row 7 the return, with the same columns in both: departure
    // date at 1 and time at 7, arrival date at 52 and time at 58.
    return localTime(d->layout.text(6, 1, 5, 1).trimmed(), d->layout.text(6, 7, 5, 1).trimmed()).toDateTime();
}

QDateTime Rct2Ticket::arrivalTime(int row) const
{
    const auto timeText = d->layout.text(row, 58, 5, 1).trimmed();
    // QTime has no hour 24, so such an arrival is given as null.
    if (timeText.startsWith("24"_L1)) {
        return {};
    }
    auto arrival = localTime(d->layout.text(row, 52, 5, 1).trimmed(), timeText);
    const auto departure = localTime(d->layout.text(row, 1, 5, 1).trimmed(), d->layout.text(row, 7, 5, 1).trimmed());
    // Needed when the reference is early in the year. If the validity is just "2024", a departure
    // on 31.12 and an arrival on 01.01 both land in 2024, and the arrival has to move to 2025.
    if (arrival.isValid() && departure.isValid() && arrival.isBefore(departure)) {
        arrival.date = arrival.date.addYears(1);
    }
    return arrival.toDateTime();
}

QDateTime Rct2Ticket::outboundArrivalTime() const
{
    return arrivalTime(6);
}

QDateTime Rct2Ticket::returnDepartureTime() const
{
    return localTime(d->layout.text(7, 1, 5, 1).trimmed(), d->layout.text(7, 7, 5, 1).trimmed()).toDateTime();
}

QDateTime Rct2Ticket::returnArrivalTime() const
{
    return arrivalTime(7);
}

// Makes three passes, from strict to loose: a title row equal to a key word, a row containing one,
// then a whole field containing one. Within a pass the order of the table decides, not the order
// of the rows.
Rct2Ticket::Type Rct2Ticket::type() const
{
    const auto row0 = foldedTitleRow(d->layout.text(0, 14, 38, 1));
    const auto row1 = foldedTitleRow(d->layout.text(1, 14, 38, 1));
    // Equality goes first so that a row saying just "reservation" wins over another row that
    // merely contains "ticket", which stands earlier in the table.
    for (const auto &k : TypeKeyWords) {
        if (row0 == k.word || row1 == k.word) {
            return k.type;
        }
    }
    for (const auto &k : TypeKeyWords) {
        if (row0.contains(k.word) || row1.contains(k.word)) {
            return k.type;
        }
    }
    // a title field that starts left of the title columns is cut by the row texts above
    for (const auto &field : d->layout.fields(0, 14, 38, 2)) {
        // Spaces are kept here, so the key words with a space, such as "enkele reis", can match in
        // this pass only.
        const auto text = field.text().toCaseFolded();
        for (const auto &k : TypeKeyWords) {
            if (text.contains(k.word)) {
                return k.type;
            }
        }
    }
    return Unknown;
}

QString Rct2Ticket::title() const
{
    if (type() == RailPass) {
        return d->layout.text(0, 18, 19, 1);
    }
    // Text in columns 15 to 17 means that the title starts left of column 18, so the row is read
    // from its beginning, up to the name at column 52. Otherwise the title is taken from column
    // 18, in row 1 if row 0 is blank there.
    if (!d->layout.text(0, 15, 3, 1).trimmed().isEmpty()) {
        return d->layout.text(0, 0, 52, 1).trimmed();
    }
    const auto title = d->layout.text(0, 18, 33, 1).trimmed();
    return title.isEmpty() ? d->layout.text(1, 18, 33, 1).trimmed() : title;
}

QString Rct2Ticket::passengerName() const
{
    // a date or number there is no name
    const auto name = d->layout.text(0, 52, 19, 1).trimmed();
    return containsDigit(name) ? QString() : name;
}

QString Rct2Ticket::outboundDepartureStation() const
{
    if (type() == RailPass) {
        return {};
    }
    // a single field there may hold a longer name than the column allows
    const auto fields = d->layout.containedFields(6, 13, 17, 1);
    // With no field or several, the text is cut from the columns instead. Trimming comes before
    // the star filter, which would take padding for content.
    if (fields.size() == 1) {
        return starFiltered(fields.front().text().trimmed());
    }
    return starFiltered(d->layout.text(6, 12, 18, 1).trimmed());
}

// Rail passes give no stations, since these cells are not read as a journey for them.
QString Rct2Ticket::outboundArrivalStation() const
{
    return type() == RailPass ? QString() : starFiltered(d->layout.text(6, 34, 17, 1).trimmed());
}

// The return stations come from the columns alone, without the look at single fields that the
// outbound departure gets.
QString Rct2Ticket::returnDepartureStation() const
{
    return type() == RailPass ? QString() : starFiltered(d->layout.text(7, 12, 18, 1).trimmed());
}

QString Rct2Ticket::returnArrivalStation() const
{
    return type() == RailPass ? QString() : starFiltered(d->layout.text(7, 34, 17, 1).trimmed());
}

// The class stands in columns 66 to 70, and rail passes have one too, so the type is not asked.
QString Rct2Ticket::outboundClass() const
{
    return starFiltered(d->layout.text(6, 66, 5, 1).trimmed());
}

QString Rct2Ticket::returnClass() const
{
    return starFiltered(d->layout.text(7, 66, 5, 1).trimmed());
}

// Reads row 8 as a German sentence, for example "ZUG 123 ICE WAGEN 4 PLATZ 21, 22". The first
// pattern that matches decides. A group it does not have gives an empty string, so a row without a
// category still yields its train number.
QString Rct2Ticket::trainRowGroup(const QString &name) const
{
    const auto row = d->layout.text(8, 0, 72, 1);
    for (int i = 0; i < 2; ++i) {
        const auto &pattern = trainRowPattern(i);
        const auto match = pattern.match(row);
        if (match.hasMatch()) {
            return pattern.namedCaptureGroups().contains(name) ? match.captured(name) : QString();
        }
    }
    return {};
}

// Prefers the sentence form of row 8 and falls back to fixed columns. Either way the category, if
// there is one, goes before the number, as in "ICE 123".
QString Rct2Ticket::trainNumber() const
{
    const auto t = type();
    if (t != TransportReservation && t != Reservation && t != Upgrade) {
        return {};
    }
    const auto number = trainRowGroup(u"train_number"_s);
    if (!number.isEmpty()) {
        const auto category = trainRowGroup(u"train_category"_s);
        return category.isEmpty() ? number : category + QLatin1Char(' ') + number;
    }

    const auto category = d->layout.text(8, 13, 3, 1).trimmed();
    auto num = d->layout.text(8, 7, 5, 1).trimmed();
    // The empty test has to come first, as front() needs a character. A number column that starts
    // with a letter is taken as complete.
    if (num.isEmpty() || num.front().isDigit()) {
        // the number may begin in the column before
        const auto prefix = d->layout.text(8, 1, 6, 1);
        // Goes leftwards from column 6 and stops at the first character that is no digit: with
        // "12" at the end of the prefix and "34" in the column, the result is "1234".
        for (auto i = prefix.size() - 1; i >= 0 && prefix[i].isDigit(); --i) {
            num.prepend(prefix[i]);
        }
    }
    num = num.trimmed();
    return category.isEmpty() ? num : category + QLatin1Char(' ') + num;
}

// Unlike the train number, the coach is not given for upgrades. The sentence form of row 8 wins
// over columns 26 to 28.
QString Rct2Ticket::coachNumber() const
{
    const auto t = type();
    if (t != TransportReservation && t != Reservation) {
        return {};
    }
    const auto coach = trainRowGroup(u"coach"_s);
    return coach.isEmpty() ? d->layout.text(8, 26, 3, 1).trimmed() : coach;
}

QString Rct2Ticket::seatNumber() const
{
    const auto t = type();
    if (t != TransportReservation && t != Reservation) {
        return {};
    }
    // Three places are tried in turn: the sentence in row 8, the seat columns of row 8, then the
    // two rows below it. simplified() turns the line break and padding of those rows into single
    // spaces.
    if (const auto seat = trainRowGroup(u"seat"_s); !seat.isEmpty()) {
        return seat;
    }
    if (const auto seat = d->layout.text(8, 48, 23, 1).trimmed(); !seat.isEmpty()) {
        return seat;
    }
    return d->layout.text(9, 32, 39, 2).simplified();
}

Rct2Ticket::Price Rct2Ticket::singlePrice() const
{
    // Loaded once, so that the test and the call below use the same function even if it is
    // replaced meanwhile.
    const auto finder = s_priceFinder.load();
    if (!finder) {
        // NaN marks a missing price, as 0 could be a real one. It compares unequal to itself, so
        // callers have to test with std::isnan().
        return { std::numeric_limits<double>::quiet_NaN(), {} };
    }
    // Stars pad the amount, as in "***12.50", and are removed before the finder sees the text.
    const auto text = d->layout.text(13, 52, 19, 1).remove(QLatin1Char('*'));
    std::vector<Price> prices;
    finder(text, prices);
    // several amounts cannot be told apart
    if (prices.size() != 1) {
        return { std::numeric_limits<double>::quiet_NaN(), {} };
    }
    return prices.front();
}

// Empty whenever price() is NaN for want of a finder or of a single amount. Each of the two
// getters runs the search again.
QString Rct2Ticket::currency() const
{
    return singlePrice().currency;
}

double Rct2Ticket::price() const
{
    return singlePrice().value;
}
