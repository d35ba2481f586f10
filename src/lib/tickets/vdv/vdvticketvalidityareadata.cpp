#include "tickets/vdv/vdvticketvalidityareadata.h"
