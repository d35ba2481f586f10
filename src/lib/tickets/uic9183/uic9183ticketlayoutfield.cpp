/*
 * Decodes single text fields of a record and finds where the next one starts. A field object holds
 * just the record and an offset, and its accessors decode the bytes on each call. checkField()
 * decides whether a field is complete; the public constructor and the search for the next field
 * both depend on it. Walking code passes one flag through its checks, so that a damaged stretch
 * logs one message instead of one per byte.
 */
#include "uic9183ticketlayoutfield.h"

#include "engine/logging.h"
#include "uic9183utils.h"

using namespace Tavimo;

namespace {
// row, column, height and width (2 digits each), format, text length (4 digits)
constexpr int FieldHeaderSize = 13;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Needs four digits at bytes 9 to 12, which checkField() verifies before calling; 0012 gives 12,
// and the largest result is 9999.
int textLength(const char *field)
{
    return (field[9] - '0') * 1000 + (field[10] - '0') * 100 + (field[11] - '0') * 10 + (field[12] - '0');
}

/** Whether a complete field starts at @p offset; logs why not unless @p warned is set, and then sets it. */
bool checkField(const Uic9183Block &record, int offset, bool *warned)
{
    const int contentSize = record.contentSize();
    const bool quiet = warned && *warned;
    // At least one byte must follow the header, so a header that ends the record is refused even
    // when its text length is 0000.
    if (offset < 0 || qint64(contentSize) - offset <= FieldHeaderSize) {
        if (!quiet) {
            qCWarning(Tavimo::logCategory) << "Found too small U_TLAY field:" << (qint64(contentSize) - offset);
        }
    } else {
        const char *field = record.content() + offset;
        bool digits = true;
        for (int i = 0; i < FieldHeaderSize; ++i) {
            // the format byte is free
            if (i != 8 && !isDigit(field[i])) {
                digits = false;
                break;
            }
        }
        if (!digits) {
            if (!quiet) {
                qCWarning(Tavimo::logCategory) << "Found U_TLAY field with invalid format";
            }
        } else {
            // Counts header and text: a field at offset 8 with 5 bytes of text has length 18 and
            // needs a content size of at least 26.
            const int length = FieldHeaderSize + textLength(field);
            if (qint64(offset) + length <= contentSize) {
                return true;
            }
            if (!quiet) {
                qCWarning(Tavimo::logCategory) << "Found U_TLAY field with invalid size" << length << record.size();
            }
        }
    }
    if (warned) {
        *warned = true;
    }
    return false;
}
} // namespace

Uic9183TicketLayoutField::Uic9183TicketLayoutField() = default;

Uic9183TicketLayoutField::Uic9183TicketLayoutField(const Uic9183Block &record, int offset)
    : m_offset(offset)
{
    // On failure the block stays null, which is what isNull() tests; the offset is kept but means
    // nothing then.
    if (checkField(record, offset, nullptr)) {
        m_block = record;
    }
}

bool Uic9183TicketLayoutField::isFieldAt(const Uic9183Block &record, int offset, bool *warned)
{
    return checkField(record, offset, warned);
}

int Uic9183TicketLayoutField::nextFieldOffset(const Uic9183Block &record, int offset, bool *warned)
{
    // The field at offset must have passed checkField(), since its length digits are read
    // unchecked. Offset 8 with 5 bytes of text gives start 26.
    const int start = offset + FieldHeaderSize + textLength(record.content() + offset);
    // A candidate needs 14 bytes, the header and one more. With 20 bytes remaining, i runs from 0
    // to 6; with fewer than 14 the loop is skipped and the result is -1.
    const int remaining = record.contentSize() - start;
    // Bytes that cannot hold a field are skipped one at a time, reporting only the first miss.
    for (int i = 0; i <= remaining - 14; ++i) {
        if (checkField(record, start + i, warned)) {
            return start + i;
        }
    }
    return -1;
}

bool Uic9183TicketLayoutField::isNull() const
{
    return m_block.isNull();
}

int Uic9183TicketLayoutField::row() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_block, m_offset, 2);
}

int Uic9183TicketLayoutField::column() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_block, m_offset + 2, 2);
}

int Uic9183TicketLayoutField::height() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_block, m_offset + 4, 2);
}

int Uic9183TicketLayoutField::width() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_block, m_offset + 6, 2);
}

int Uic9183TicketLayoutField::format() const
{
    // The one header byte that may be something other than a digit; the letter A (65) then reads
    // as 17.
    return Uic9183Utils::readAsciiEncodedNumber(m_block, m_offset + 8, 1);
}

int Uic9183TicketLayoutField::size() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_block, m_offset + 9, 4);
}

QString Uic9183TicketLayoutField::text() const
{
    // never beyond the record, whatever the length field says
    const qint64 room = qint64(m_block.contentSize()) - m_offset - FieldHeaderSize;
    // The inner qMax keeps the upper bound from falling below 0, as qBound needs a minimum no
    // larger than its maximum.
    const int length = int(qBound<qint64>(0, qint64(size()), qMax<qint64>(room, 0)));
    return Uic9183Utils::readUtf8String(m_block, m_offset + FieldHeaderSize, length);
}

Uic9183TicketLayoutField Uic9183TicketLayoutField::next() const
{
    if (isNull()) {
        return {};
    }
    bool warned = false;
    Uic9183TicketLayoutField field;
    // At the end this is -1 and the block stays null, so loops must stop on isNull(). The flag is
    // new for each call, so each step can log once.
    field.m_offset = nextFieldOffset(m_block, m_offset, &warned);
    if (field.m_offset >= 0) {
        field.m_block = m_block;
    }
    return field;
}
