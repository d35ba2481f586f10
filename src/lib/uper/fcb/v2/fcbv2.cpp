#include "uper/fcb/v2/fcbv2.h"
