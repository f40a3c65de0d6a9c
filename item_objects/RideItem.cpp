/*
 * Puts mounts on the shared item base: the constructor makes the host item, drawing adds the
 * expired time limit as a reason for the cover, and release reports to the item module before the
 * object goes.
 */
#include "RideItem.h"

#include "Events.h"
#include "IModule.h"
#include "ItemEvents.h"
#include "ItemObject.h"
#include "TooltipLines.h"

namespace {

TooltipBuffer s_tooltip;

}  // namespace

CRideItem::CRideItem(int id) : TItemObject(item_object::TickingGeneralLayout(ITEM_CATEGORY_MOUNT)) {
    MakeAndBind(ITEM_CATEGORY_MOUNT, id);
}

// The item module hears of it in the four-parameter form.
void CRideItem::Release() {
    IItemHome* home = item_object::Home();
    // Sent before the base release, because that deletes this object and the event carries its
    // pointer. Without a home or module only the event is skipped.
    if (IModule* module = home ? home->Module() : nullptr)
        module->SendRegistryEvent4(EVT_ITEM, ITEM_STOP_TICK, reinterpret_cast<intptr_t>(static_cast<IItem*>(this)), 0,
                                   0, 0);
    TItemObject::Release();
}

void CRideItem::Draw(const ItemCellArgs* cell, int flags, int, int, int, uint32_t, int, int) {
    item_object::CommonDraw rules;
    rules.coverAlso = item_object::TimeRanOut(m_host, item_object::GENERAL_TIME_LIMIT);
    item_object::DrawCommon(this, m_host, cell, flags, rules);
}

const char* CRideItem::GetTooltip(unsigned char*, bool, int) {
    return tooltip::DescriptionTooltip(m_host, Record().Data() != nullptr, s_tooltip);
}

bool CRideItem::IsNotExpired() { return item_data::IsNotExpired(m_host, ITEM_CATEGORY_MOUNT); }
