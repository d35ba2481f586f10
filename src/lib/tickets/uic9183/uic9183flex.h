#pragma once

#include "tickets/uic9183/uic9183block.h"
#include "uper/fcb/uicrailticketdata.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QMetaType>
#include <QVariant>
#include <QVariantList>

namespace Tavimo {
class Uic9183FlexPrivate;

/** The U_FLEX record: FCB ticket data of version 3, 2 or 1.3. */
class TAVIMO_EXPORT Uic9183Flex
{
    Q_GADGET
    Q_PROPERTY(QVariant fcb READ fcbVariant)

public:
    static constexpr const char RecordId[] = "U_FLEX";

    /** An invalid record. */
    Uic9183Flex();
    /** Decodes @p record as the FCB version its record version names, then
     *  as version 1.3; invalid when no decoding succeeds. */
    explicit Uic9183Flex(const Uic9183Block &record);
    Uic9183Flex(const Uic9183Flex &);
    Uic9183Flex &operator=(const Uic9183Flex &);
    ~Uic9183Flex();

    bool isValid() const;

    /** The decoded FCB data; for an invalid record an undecoded (and
     *  itself invalid) version 1.3 value, so every reader of it sees nothing. */
    const Fcb::UicRailTicketData &fcb() const;
    /** The held version's ticket data gadget; invalid for an invalid record. */
    QVariant fcbVariant() const;

    /** Invalid for an invalid record. */
    QDateTime issuingDateTime() const;
    bool hasTransportDocument() const;
    /** The ticket of every transport document, each in a QVariant of its
     *  version's document type; invalid for a document of an unknown kind. */
    QVariantList transportDocuments() const;

private:
    QExplicitlySharedDataPointer<const Uic9183FlexPrivate> d;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Uic9183Flex)
