// A header of the upper folder, which depends on the lower one.
#pragma once
#include "Low.h"
