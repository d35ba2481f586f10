#pragma once

// A typical HTML booking confirmation: a JSON-LD block in the head, then the
// usual tables and legal text up to the size asked for.

#include <QByteArray>

namespace TestSupport {

inline QByteArray bookingConfirmationHtml(qsizetype size)
{
    QByteArray html = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>Booking confirmation</title>
<script type="application/ld+json">{"@context":"http://schema.org","@type":"FlightReservation",
"reservationNumber":"Q7XK2P","underName":{"@type":"Person","name":"Jane Sample"},
"reservationFor":{"@type":"Flight","flightNumber":"4711","airline":{"@type":"Airline","iataCode":"EX"},
"departureAirport":{"@type":"Airport","iataCode":"BER"},"departureTime":"2027-03-14T07:25:00+01:00",
"arrivalAirport":{"@type":"Airport","iataCode":"LIS"},"arrivalTime":"2027-03-14T10:05:00+00:00"}}</script>
</head><body><h1>Thank you for your booking</h1><table>)";
    for (int i = 0; html.size() < size; ++i) {
        html += "<tr><td style=\"padding:4px\">Item " + QByteArray::number(i)
            + "</td><td>Terms and conditions apply. Changes are possible up to 24 hours before departure "
              "for a fee of EUR 70.00.</td></tr>";
    }
    return html + "</table></body></html>";
}

} // namespace TestSupport
