#include "tickets/vdv/vdvticketissuedata.h"
