/*
 * Stores the four values of a barcode as given, without checking that they fit together.
 */
#include "barcode.h"

using namespace Walmora;

Barcode::Barcode(Format format, const QString &message, const QString &messageEncoding, const QString &alternativeText)
    : m_format(format)
    , m_message(message)
    , m_messageEncoding(messageEncoding)
    , m_alternativeText(alternativeText)
{ }
