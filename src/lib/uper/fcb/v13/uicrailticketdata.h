#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v13/controldata.h"
#include "uper/fcb/v13/documentdata.h"
#include "uper/fcb/v13/extensiondata.h"
#include "uper/fcb/v13/issuingdata.h"
#include "uper/fcb/v13/travelerdata.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT UicRailTicketData
{
    Q_GADGET
    FCB_PROPERTIES(UicRailTicketData, V13)
    FCB_MEMBERS(UicRailTicketData, V13, 4)

    UicRailTicketData();
    /** Decodes @p data; it is kept as the input of a valid value. */
    explicit UicRailTicketData(const QByteArray &data);
    /** Decodes the content of a U_FLEX record; the record is kept as the input of a valid value. */
    template<typename Block, typename = decltype(std::declval<Block>().contentSize())>
    explicit UicRailTicketData(const Block &block)
    {
        if (!block.isNull()) {
            decodeInput(QVariant::fromValue(block), block.content(), block.contentSize());
        }
    }

    /** True when decoding found no error. */
    bool isValid() const;

private:
    void decodeInput(const QVariant &input, const char *data, qsizetype size);
    QVariant m_input;
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::UicRailTicketData)
