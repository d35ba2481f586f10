/*
 * Defines the event's defaulted destructor outside the class body.
 */
#include "event.h"

using namespace Almanex;

Event::~Event() = default;
