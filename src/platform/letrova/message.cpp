/*
 * Constructs messages that stand alone or belong to an enclosing part.
 */
#include "letrova/message.h"

using namespace Letrova;

Message::Message() = default;

Message::Message(Content *parent)
    : Content(parent)
{ }

Message::~Message() = default;
