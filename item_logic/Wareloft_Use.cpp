// Using items: placing and dragging, the use gate and its checks, use on a
// target item, use as a skill, and the results of item actions. These answer
// nothing and do nothing until they are built here.
#include "Wareloft.h"

void CWareloft::UseItem(int, int, int) {}
bool CWareloft::GetDragSource(int*, int*) { return false; }

const void* CWareloft::ReportItemActionResult(const void*, const void*) { return nullptr; }
void CWareloft::SetUsedItem(int, int) {}
void CWareloft::PlayItemActionEffect(const void*, const void*) {}

bool CWareloft::CanGather(int, bool, int*, int) { return false; }
bool CWareloft::CanUseItem(IItem*, bool) { return false; }
bool CWareloft::PassesStateBlock(IItem*) { return false; }
void CWareloft::SendUseItem(int, int, int, int) {}
bool CWareloft::IsItemExpired(IHostItem*, bool) { return false; }
bool CWareloft::SelectExpiredItem(int, int, bool) { return false; }

void CWareloft::CancelTargetUse() {}

int CWareloft::UseItemAsSkill(int, int, int, int, int, int, int) { return 0; }

const char* CWareloft::GetRecordText(char* buffer, int size, int) {
    if (buffer && size > 0) buffer[0] = '\0';
    return buffer;
}
