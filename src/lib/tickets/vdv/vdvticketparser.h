#pragma once

#include "tavimo_export.h"
#include "tickets/vdv/vdvticket.h"

#include <QByteArray>
#include <QString>

namespace Tavimo {

/** Reads a VDV ticket barcode: recovers its ticket data along the certificate
 *  chain up to a stored CA certificate. */
class TAVIMO_EXPORT VdvTicketParser
{
public:
    VdvTicketParser();
    ~VdvTicketParser();

    /** True when the ticket data was recovered and is a well-formed ticket. */
    bool parse(const QByteArray &data);
    VdvTicket ticket() const;

    /** Quick test whether @p data looks like a VDV ticket barcode. */
    static bool maybeVdvTicket(const QByteArray &data);

    /** A folder with CA certificate files ("<reference in hex>.vdv-cert"), searched
     *  before the folder named by the environment variable TAVIMO_VDV_CERTIFICATE_DIR
     *  and before the library's resources. Set it before decoding starts; an empty
     *  path removes it. */
    static void setCertificateDirectory(const QString &path);

private:
    VdvTicket m_ticket;
};

} // namespace Tavimo
