#include "tickets/vdv/vdvticketbasicdata.h"
