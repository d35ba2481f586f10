/*
 * Declares Seat as a value type made up of strings alone, with its data class left incomplete
 * here.
 */
#pragma once

#include "model/datatypes.h"

namespace Tavimo {
class SeatPrivate;

/** A seat. */
class TAVIMO_EXPORT Seat
{
    TAVIMO_VALUE(Seat)
    TAVIMO_PROPERTY(QString, seatNumber, setSeatNumber)
    TAVIMO_PROPERTY(QString, seatRow, setSeatRow)
    TAVIMO_PROPERTY(QString, seatSection, setSeatSection)
    TAVIMO_PROPERTY(QString, seatingType, setSeatingType)
    TAVIMO_PROPERTY(QString, identifier, setIdentifier)
};
} // namespace Tavimo

// Lets a Seat be stored in a QVariant.
Q_DECLARE_METATYPE(Tavimo::Seat)
