#pragma once

#include "tickets/uic9183/uic9183block.h"

namespace Tavimo {

/** One text field of a U_TLAY record, placed on the ticket's character grid. */
class TAVIMO_EXPORT Uic9183TicketLayoutField
{
    Q_GADGET
    Q_PROPERTY(int row READ row)
    Q_PROPERTY(int column READ column)
    Q_PROPERTY(int height READ height)
    Q_PROPERTY(int width READ width)
    Q_PROPERTY(int format READ format)
    Q_PROPERTY(int size READ size)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(bool isNull READ isNull)
    Q_PROPERTY(Tavimo::Uic9183TicketLayoutField next READ next)

public:
    /** A null field. */
    Uic9183TicketLayoutField();
    /** The field at content offset @p offset of the U_TLAY record @p record;
     *  null, after one warning, when no complete field is there. */
    Uic9183TicketLayoutField(const Uic9183Block &record, int offset);

    bool isNull() const;

    int row() const;
    int column() const;
    /** Height in rows and width in columns as the record gives them. */
    int height() const;
    int width() const;
    int format() const;
    /** Text length in bytes. */
    int size() const;
    QString text() const;

    /** The next field of the record, skipping stray bytes; null at the end. */
    Uic9183TicketLayoutField next() const;

private:
    friend class Uic9183TicketLayout;
    /** Whether a complete field is at @p offset; warns only when @p warned is not yet set. */
    static bool isFieldAt(const Uic9183Block &record, int offset, bool *warned);
    /** The offset of the field after the one at @p offset, or -1. */
    static int nextFieldOffset(const Uic9183Block &record, int offset, bool *warned);

    Uic9183Block m_block;
    int m_offset = 0;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Uic9183TicketLayoutField)
