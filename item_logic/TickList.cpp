/*
 * Keeps a list of item pointers that may change while it is being walked: positions stay fixed
 * until the outermost walk ends.
 */
#include "TickList.h"

#include <algorithm>

#include "IItem.h"

void TickList::Add(IItem* item) {
    if (!item || Contains(item)) return;
    m_items.push_back(item);
}

void TickList::Remove(IItem* item) {
    if (!item) return;
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end()) return;
    if (m_walks > 0)
        *it = nullptr;  // the walk under way still holds this position
    else
        m_items.erase(it);
}

void TickList::Walk(int elapsedMs) {
    ++m_walks;
    // The count is taken before any update, and indexes are used because an Add may move the
    // vector's storage.
    const size_t count = m_items.size();
    for (size_t i = 0; i < count && i < m_items.size(); ++i) {
        IItem* item = m_items[i];
        if (item) item->Update(elapsedMs);
    }
    // A nested walk brings the counter from 2 to 1 and leaves the nulls, as the outer one still
    // counts positions.
    if (--m_walks == 0) m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
}

void TickList::Clear() {
    if (m_walks > 0)
        std::fill(m_items.begin(), m_items.end(), nullptr);
    else
        m_items.clear();
}

bool TickList::Contains(const IItem* item) const {
    return item && std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}
