/*
 * Defines the virtual destructor of the calendar items' base out of line.
 */
#include "incidencebase.h"

using namespace Almanex;

IncidenceBase::~IncidenceBase() = default;
