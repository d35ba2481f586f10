#include "postprocess/aviationutil.h"

using namespace Tavimo;

bool AviationUtil::isPlausibleSpeed(int distance, qint64 duration)
{
    // seconds / 3.6, so that t * v is the distance in metres flown at v km/h
    const double t = double(duration) / 3.6;
    // 250 km/h over the whole time; taxiing and climbing weigh more on short hops
    double low = 250.0 * t;
    if (duration < 3600) {
        low /= 2.0;
    }
    const double high = 2140.0 * t;
    return low < distance && distance < high;
}
