#include "tickets/vdv/vdvtickettrailer.h"
