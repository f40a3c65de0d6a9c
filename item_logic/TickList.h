// The item objects whose time limit counts down. The item module walks the
// list on every tick; an object may leave the list while the walk is updating
// it (its countdown raises ITEM_STOP_TICK, which the module handles at once),
// so a removal during a walk only clears the entry and the walk drops the
// cleared entries when it ends.
#pragma once

#include <cstddef>
#include <vector>

class IItem;

class TickList {
public:
    // Appends the object unless it is null or already listed.
    void Add(IItem* item);
    // Removes the first occurrence of the object; null or an object that is
    // not listed changes nothing.
    void Remove(IItem* item);
    // Calls IItem::Update on every object listed when the walk starts, front
    // to back; objects added during the walk wait for the next one.
    void Walk(int elapsedMs);
    void Clear();

    bool Contains(const IItem* item) const;
    // The listed objects (no cleared entries once a walk has ended).
    size_t Size() const { return m_items.size(); }

private:
    std::vector<IItem*> m_items;
    int m_walks = 0;  // walks under way (a walk may nest through the events an update raises)
};
