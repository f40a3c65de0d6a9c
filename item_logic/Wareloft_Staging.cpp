// The staging slots of operation panels. They hold nothing until they are
// built here.
#include "Wareloft.h"

void CWareloft::InitPutSlots(int, int) {}
void CWareloft::ClearPutSlots() {}
int CWareloft::PutItem(int, int) { return -1; }
int CWareloft::GetPutItem(int) { return -1; }
void CWareloft::SetPutResultItem(IHostItem*) {}
IHostItem* CWareloft::GetPutResultItem() { return nullptr; }
