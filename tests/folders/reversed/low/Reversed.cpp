// A source of the lower folder that includes a header of the folder above it.
#include "Low.h"
#include "High.h"
