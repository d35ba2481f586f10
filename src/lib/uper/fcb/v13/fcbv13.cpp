#include "uper/fcb/v13/fcbv13.h"
