// The small operation panel of an NPC's one-item service. It stays closed
// until it is built here.
#include "Wareloft.h"

void CWareloft::PutBagIndexIntoSmallPanel(int) {}
void CWareloft::OpenSmallPanel() {}
