// Test extractor for the plain-text confirmations of a fictional railway.
function parseConfirmation(text) {
    var res = JsonLd.newTrainReservation();
    res.reservationNumber = text.match(/Booking code: (\S+)/)[1];
    res.underName.name = text.match(/Passenger: (.+)/)[1];
    var day = text.match(/Outbound: (\S+)/)[1];
    var dep = text.match(/Dep (\d\d:\d\d)\s+(.+)/);
    var arr = text.match(/Arr (\d\d:\d\d)\s+(.+)/);
    res.reservationFor.departureTime = JsonLd.toDateTime(day + ' ' + dep[1], 'dd.MM.yyyy hh:mm', 'de');
    res.reservationFor.departureStation.name = dep[2];
    res.reservationFor.arrivalTime = JsonLd.toDateTime(day + ' ' + arr[1], 'dd.MM.yyyy hh:mm', 'de');
    res.reservationFor.arrivalStation.name = arr[2];
    var train = text.match(/Train (.+?), coach (\S+), seat (\S+)/);
    res.reservationFor.trainNumber = train[1];
    res.reservedTicket.ticketedSeat.seatSection = train[2];
    res.reservedTicket.ticketedSeat.seatNumber = train[3];
    return res;
}
