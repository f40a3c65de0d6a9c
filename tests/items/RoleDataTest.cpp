#include "ProbeFixture.h"
