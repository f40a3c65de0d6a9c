// Container sorting, item titles, the used-item pair, fashion attributes and
// the use of the first item of a group and the equipment skills. Only the
// used-item pair works yet.
#include "Wareloft.h"

void CWareloft::SetUsedItemQuiet(int a, int b) {
    m_usedItem[0] = a;
    m_usedItem[1] = b;
}

void CWareloft::GetUsedItem(int* a, int* b) {
    if (a) *a = m_usedItem[0];
    if (b) *b = m_usedItem[1];
}

void CWareloft::SortContainer(int, int, int) {}
const char* CWareloft::BuildItemTitle(int, int, int, bool) { return ""; }
const char* CWareloft::BuildItemTitleFromData(const unsigned char*) { return nullptr; }
int CWareloft::GetFashionAttrMax(int) { return 0; }
const char* CWareloft::GetFashionAttrColor(int, int) { return ""; }
bool CWareloft::UseFirstOfGroup(int) { return false; }
void CWareloft::UpdateEquipSkills(IHostItem*, int, bool, int) {}
