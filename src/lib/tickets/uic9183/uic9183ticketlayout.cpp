/*
 * Turns the text fields of one record into a grid of character rows and columns and answers
 * rectangle queries on it. The constructor that takes a record walks the fields once and stores
 * each one decoded in the private data. size(), text(), fields() and containedFields() loop over
 * that list instead of parsing again. Field objects handed out by the two list queries are rebuilt
 * from the record and a stored offset. Nothing here changes the private data after construction,
 * so copies can share it without detaching.
 */
#include "uic9183ticketlayout.h"

#include "uic9183utils.h"

#include <QStringList>

using namespace Tavimo;

namespace {
// The fields start behind the layout standard and the field count (4 digits each).
constexpr int FirstFieldOffset = 8;
// Rows and columns are two digits; this bounds grids that scripts ask for.
constexpr int MaxExtent = 1 << 16;

struct PlacedField
{
    int offset = 0; // of the field in the record content
    int row = 0;
    int column = 0;
    int width = 0; // as recorded
    // At least 1, so that a field recorded with height 0 still occupies its row.
    int effectiveHeight = 1;
    // The recorded width, or the length of the text when that width is 0.
    int effectiveWidth = 0;
    QString text;
};
} // namespace

class Tavimo::Uic9183TicketLayoutPrivate : public QSharedData
{
public:
    Uic9183Block block;
    // The fields are walked once: every reader places them and a resynchronising walk warns once.
    std::vector<PlacedField> fields;
};

namespace {
// The static pointer holds its own reference, so the object stays when the last
// default-constructed layout releases it.
Uic9183TicketLayoutPrivate *sharedEmpty()
{
    static QExplicitlySharedDataPointer<Uic9183TicketLayoutPrivate> s_empty(new Uic9183TicketLayoutPrivate);
    return s_empty.data();
}

// Edges are half-open: a field at column 10 with width 5 covers 10 to 14 and misses a rectangle
// starting at 15. The 64-bit parameters keep row + height from overflowing for extreme int
// arguments.
bool overlaps(const PlacedField &f, qint64 row, qint64 column, qint64 width, qint64 height)
{
    return f.row < row + height && f.row + f.effectiveHeight > row && f.column < column + width
        && f.column + f.effectiveWidth > column;
}
} // namespace

Uic9183TicketLayout::Uic9183TicketLayout()
    : d(sharedEmpty())
{ }

Uic9183TicketLayout::Uic9183TicketLayout(const Uic9183Block &record)
    : d(new Uic9183TicketLayoutPrivate)
{
    d->block = record;
    bool warned = false;
    int offset = record.contentSize() < 9 ? -1 : FirstFieldOffset;
    // The first field has to start exactly here; only later ones are searched for. A bad start
    // therefore leaves the list empty.
    if (offset >= 0 && !Uic9183TicketLayoutField::isFieldAt(record, offset, &warned)) {
        offset = -1;
    }
    // the field header's digits are checked by now
    const auto number = [content = record.content()](int at, int length) {
        int value = 0;
        for (int i = 0; i < length; ++i) {
            value = value * 10 + (content[at + i] - '0');
        }
        return value;
    };
    for (; offset >= 0; offset = Uic9183TicketLayoutField::nextFieldOffset(record, offset, &warned)) {
        // The header 0105012000005 followed by Hello gives row 1, column 5, height 1, width 20 and
        // a text of 5 bytes at offset + 13. With a width of 00 the effective width would be 5.
        PlacedField p;
        p.offset = offset;
        p.row = number(offset, 2);
        p.column = number(offset + 2, 2);
        p.effectiveHeight = qMax(1, number(offset + 4, 2));
        p.width = number(offset + 6, 2);
        p.text = Uic9183Utils::readUtf8String(record, offset + 13, number(offset + 9, 4));
        p.effectiveWidth = p.width > 0 ? p.width : int(p.text.size());
        d->fields.push_back(std::move(p));
    }
}

Uic9183TicketLayout::Uic9183TicketLayout(const Uic9183TicketLayout &) = default;
Uic9183TicketLayout::Uic9183TicketLayout(Uic9183TicketLayout &&) noexcept = default;
Uic9183TicketLayout::~Uic9183TicketLayout() = default;
Uic9183TicketLayout &Uic9183TicketLayout::operator=(const Uic9183TicketLayout &) = default;
Uic9183TicketLayout &Uic9183TicketLayout::operator=(Uic9183TicketLayout &&) noexcept = default;

bool Uic9183TicketLayout::isValid() const
{
    // The version counts only here; the constructor lists the fields of other versions too.
    return !d->block.isNull() && d->block.contentSize() >= 9 && d->block.version() == 1;
}

QString Uic9183TicketLayout::type() const
{
    return Uic9183Utils::readUtf8String(d->block, 0, 4);
}

Uic9183TicketLayoutField Uic9183TicketLayout::firstField() const
{
    if (d->block.contentSize() < 9) {
        return {};
    }
    return Uic9183TicketLayoutField(d->block, FirstFieldOffset);
}

QSize Uic9183TicketLayout::size() const
{
    int width = 0;
    int height = 0;
    for (const auto &f : d->fields) {
        // Takes the recorded width: a field at column 5 with width 0 and the text Hello
        // contributes 5, not 10.
        width = qMax(width, f.column + f.width);
        height = qMax(height, f.row + f.effectiveHeight);
    }
    return QSize(width, height);
}

QString Uic9183TicketLayout::text(int row, int column, int width, int height) const
{
    const qint64 r = qBound(-MaxExtent, row, MaxExtent);
    const qint64 c = qBound(-MaxExtent, column, MaxExtent);
    const qint64 w = qBound(0, width, MaxExtent);
    // The height decides how many lines are allocated below, so it must be bounded first.
    const qint64 h = qBound(0, height, MaxExtent);

    QStringList lines;
    lines.resize(h);
    for (const auto &f : d->fields) {
        // The recorded height decides, not the number of text lines: three lines in a field of
        // height 1 at row 2 are skipped when the rectangle starts at row 3.
        if (!overlaps(f, r, c, w, h)) {
            continue;
        }
        const auto parts = QStringView(f.text).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const qint64 gridRow = f.row + i;
            if (gridRow < r) {
                continue;
            }
            if (gridRow >= r + h) {
                break;
            }
            // The two checks above keep this index between 0 and h - 1.
            auto &line = lines[gridRow - r];
            const auto &part = parts[i];
            if (f.column > c) {
                line += QString(f.column - c, QLatin1Char(' '));
                line += part;
            } else if (const qint64 drop = c - f.column; drop < part.size()) {
                // For Hello at column 5, read from column 7 with width 2, drop is 2 and ll is
                // added.
                line += part.mid(drop, w);
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

Uic9183TicketLayoutField Uic9183TicketLayout::fieldAt(int offset) const
{
    // Sets the members directly, as a friend, because the public constructor would check the field
    // again.
    Uic9183TicketLayoutField field;
    field.m_block = d->block;
    field.m_offset = offset;
    return field;
}

std::vector<Uic9183TicketLayoutField> Uic9183TicketLayout::fields(int row, int column, int width, int height) const
{
    std::vector<Uic9183TicketLayoutField> result;
    for (const auto &f : d->fields) {
        if (overlaps(f, row, column, width, height)) {
            result.push_back(fieldAt(f.offset));
        }
    }
    return result;
}

std::vector<Uic9183TicketLayoutField> Uic9183TicketLayout::containedFields(
    int row, int column, int width, int height) const
{
    std::vector<Uic9183TicketLayoutField> result;
    for (const auto &f : d->fields) {
        // For column 10 and width 5 a field may end at 17 at most: one at column 12 fits with
        // width 5 but not with 6.
        if (f.row >= row && f.row + f.effectiveHeight <= qint64(row) + height && f.column >= column
            && f.column + f.effectiveWidth <= qint64(column) + width + 2) {
            result.push_back(fieldAt(f.offset));
        }
    }
    return result;
}
