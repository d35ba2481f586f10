#include "uicstationcode.h"

using namespace Tavimo;

int UicStationCode::checkDigit(unsigned int code)
{
    if (code < 1000000 || code > 9999999) {
        return -1;
    }
    // Luhn over the station number only; the country code takes no part.
    unsigned int number = code % 100000;
    unsigned int sum = 0;
    for (int i = 0; i < 5; ++i) {
        unsigned int digit = (number % 10) * (i % 2 == 0 ? 2 : 1);
        if (digit > 9) {
            digit -= 9;
        }
        sum += digit;
        number /= 10;
    }
    return int((10 - sum % 10) % 10);
}
