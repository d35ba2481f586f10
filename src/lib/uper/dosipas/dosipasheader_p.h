#pragma once

#include "engine/logging.h"
#include "uper/bitview.h"
#include "uper/uperdecoder.h"

#include <QByteArray>
#include <QByteArrayView>

namespace Tavimo::Dosipas {

/** Decodes @p data into @p header; true when it decoded without error and its
 *  format is @p format exactly. */
template<typename Header>
bool decodeHeader(Header &header, const QByteArray &data, QByteArrayView format)
{
    // nothing to decode: all members stay empty, and an empty format is invalid
    if (data.isEmpty()) {
        return false;
    }
    UPERDecoder decoder(BitView(data.constData(), data.size()));
    header.decode(decoder);
    // a header cut short would otherwise read as valid with zeros in place of its end
    decoder.checkEnd();
    if (decoder.hasError()) {
        qCWarning(logCategory).noquote() << decoder.errorMessage();
        return false;
    }
    // the other version's data is told apart by its format alone
    return QByteArrayView(header.format) == format;
}

} // namespace Tavimo::Dosipas
