#include "uper/fcb/v3/fcbv3.h"
