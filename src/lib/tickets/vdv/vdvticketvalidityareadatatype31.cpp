#include "tickets/vdv/vdvticketvalidityareadatatype31.h"
