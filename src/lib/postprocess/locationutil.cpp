#include "postprocess/locationutil.h"

#include <QRegularExpression>

using namespace Tavimo;

GeoCoordinates LocationUtil::geoFromUrl(const QUrl &url)
{
    // Map links of this service carry the point as "@lat,lon" or "=lat,lon".
    if (!url.host().contains(QLatin1String("google."))) {
        return {};
    }
    static const QRegularExpression rx(QStringLiteral(R"([/=@](-?\d+\.\d+),(-?\d+\.\d+))"));
    auto match = rx.match(url.path(QUrl::FullyDecoded));
    if (!match.hasMatch()) {
        match = rx.match(url.query(QUrl::FullyDecoded));
    }
    if (!match.hasMatch()) {
        return {};
    }
    return GeoCoordinates(match.capturedView(1).toDouble(), match.capturedView(2).toDouble());
}
