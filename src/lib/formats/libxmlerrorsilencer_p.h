#pragma once

#include <libxml/xmlerror.h>

namespace Tavimo {

/** Keeps libxml2 from printing to stderr while it works on our behalf.
 *  Some of its messages bypass the per-parse and per-context handlers and go
 *  to the generic handler, which is thread-local, so swapping it is safe. */
class LibXmlErrorSilencer
{
public:
    LibXmlErrorSilencer()
        : m_handler(xmlGenericError)
        , m_context(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, ignore);
    }
    ~LibXmlErrorSilencer() { xmlSetGenericErrorFunc(m_context, m_handler); }
    LibXmlErrorSilencer(const LibXmlErrorSilencer &) = delete;
    LibXmlErrorSilencer &operator=(const LibXmlErrorSilencer &) = delete;

private:
    static void ignore(void *, const char *, ...) { }

    xmlGenericErrorFunc m_handler;
    void *m_context;
};

} // namespace Tavimo
