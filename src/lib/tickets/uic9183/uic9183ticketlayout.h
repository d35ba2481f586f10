#pragma once

#include "tickets/uic9183/uic9183block.h"
#include "tickets/uic9183/uic9183ticketlayoutfield.h"

#include <QExplicitlySharedDataPointer>
#include <QSize>

#include <vector>

namespace Tavimo {
class Uic9183TicketLayoutPrivate;

/** The U_TLAY record: the printed face of a ticket as text fields on a grid of
 *  character rows and columns. */
class TAVIMO_EXPORT Uic9183TicketLayout
{
    Q_GADGET
    Q_PROPERTY(QString type READ type)
    Q_PROPERTY(QSize size READ size)
    Q_PROPERTY(Tavimo::Uic9183TicketLayoutField firstField READ firstField)

public:
    static constexpr const char RecordId[] = "U_TLAY";

    /** An invalid layout without fields. */
    Uic9183TicketLayout();
    /** The layout of @p record, whatever its id. */
    explicit Uic9183TicketLayout(const Uic9183Block &record);
    Uic9183TicketLayout(const Uic9183TicketLayout &);
    Uic9183TicketLayout(Uic9183TicketLayout &&) noexcept;
    ~Uic9183TicketLayout();
    Uic9183TicketLayout &operator=(const Uic9183TicketLayout &);
    Uic9183TicketLayout &operator=(Uic9183TicketLayout &&) noexcept;

    /** A record of version 1 with room for a field. */
    bool isValid() const;
    /** The layout standard, such as "RCT2". */
    QString type() const;
    Uic9183TicketLayoutField firstField() const;

    /** Columns and rows that the fields take up. */
    QSize size() const;
    /** The text of the rectangle, one line per row joined by line feeds; fields
     *  right of its left edge are placed but not clipped. */
    Q_INVOKABLE QString text(int row, int column, int width, int height) const;
    /** The fields that overlap the rectangle, in record order. */
    std::vector<Uic9183TicketLayoutField> fields(int row, int column, int width, int height) const;
    /** The fields inside the rectangle, allowing two columns past its right edge. */
    std::vector<Uic9183TicketLayoutField> containedFields(int row, int column, int width, int height) const;

private:
    /** The field at @p offset, which the walk found complete. */
    Uic9183TicketLayoutField fieldAt(int offset) const;

    QExplicitlySharedDataPointer<Uic9183TicketLayoutPrivate> d;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Uic9183TicketLayout)
