/*
 * Makes, finds and destroys the item icons that modules ask for by class name. The map owns each
 * icon under its id, while modules hold only bare pointers, which end with Destroy.
 */
#include "ItemIcons.h"

#include <cstring>

#include "host/HostKeys.h"

namespace hostsim {

namespace {
constexpr ImageInfo kIconSize = {32, 32, 1, false};
}

ItemIcon::ItemIcon(CallLog& calls, int id)
    : RecordedImage<Back4Object<IImage>>(calls, "icon " + std::to_string(id), kIconSize, HOSTCLASS_ITEM_ICON, id) {}

// Frees nothing, because the map still owns the icon.
void ItemIcon::Release() { m_calls.Add("IImage::Release", Args(m_name)); }

IModule* ItemIcons::Create(const char* className) {
    if (!className || std::strcmp(className, HOSTCLASS_ITEM_ICON) != 0) return nullptr;
    // Ids count up from 1 and are not reused: after icon 1 is destroyed, the next is still 2.
    const int id = m_nextId++;
    auto icon = std::make_unique<ItemIcon>(m_calls, id);
    // Taken before the move below, which leaves the local pointer empty.
    IModule* view = icon->AnsweredView();
    m_icons[id] = std::move(icon);
    return view;
}

int ItemIcons::Destroy(const char* className, int id) {
    if (!className || std::strcmp(className, HOSTCLASS_ITEM_ICON) != 0) return -1;
    // Erasing deletes the icon; an unknown or already destroyed id gives -1.
    return m_icons.erase(id) ? 0 : -1;
}

// Compares image addresses, since the module view of the same icon lies one pointer further on.
ItemIcon* ItemIcons::Find(const IImage* image) {
    for (auto& [id, icon] : m_icons)
        if (static_cast<const IImage*>(icon->Interface()) == image) return icon.get();
    return nullptr;
}

}  // namespace hostsim
