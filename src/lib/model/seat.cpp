/*
 * Keeps the position and type of a seat as five strings in shared data, with accessors generated
 * from macros.
 */
#include "model/seat.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class SeatPrivate : public QSharedData
{
public:
    // Text and not a number, so values such as "12A" or "07" survive unchanged.
    QString seatNumber;
    QString seatRow;
    QString seatSection;
    QString seatingType;
    QString identifier;

    // Runs from identifier back to seatNumber; a field missing here would be passed over by code
    // that uses the tuple.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &SeatPrivate::identifier, &SeatPrivate::seatingType, &SeatPrivate::seatSection,
            &SeatPrivate::seatRow, &SeatPrivate::seatNumber };
    }
};

TAVIMO_MAKE_VALUE(Seat)
TAVIMO_MAKE_PROPERTY(Seat, QString, seatNumber, setSeatNumber)
TAVIMO_MAKE_PROPERTY(Seat, QString, seatRow, setSeatRow)
TAVIMO_MAKE_PROPERTY(Seat, QString, seatSection, setSeatSection)
TAVIMO_MAKE_PROPERTY(Seat, QString, seatingType, setSeatingType)
TAVIMO_MAKE_PROPERTY(Seat, QString, identifier, setIdentifier)
} // namespace Tavimo
