// A library in the place of Wareloft that exports none of its factories: the
// runner must refuse it. Its one export reads the tick count, so a test can
// see which clock a library's GetTickCount is bound to once the stand-in has
// loaded it.
#include "Exports.h"
#include "Platform.h"

MODULE_EXPORT unsigned ReadTickCount() { return GetTickCount(); }
