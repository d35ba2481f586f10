#include "postprocess/locationutil.h"

#include <QRegularExpression>

using namespace Tavimo;

namespace {
// The one web-map service whose links are read; they carry the point as
// "@lat,lon" in the path or "=lat,lon" in the query.
constexpr QLatin1String MapServiceHostFragment("google.");
}

GeoCoordinates LocationUtil::geoFromUrl(const QUrl &url)
{
    if (!url.host().contains(MapServiceHostFragment)) {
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
