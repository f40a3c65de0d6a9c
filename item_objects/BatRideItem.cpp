/*
 * Sets up the item objects of battle mounts and writes their tooltip. The constructor gives the
 * base class a layout of record offsets and then binds a host item for the id. The tooltip takes
 * name, restrictions and notes from that record, the title colour from a table row, and the level
 * from the host item's instance. The finished text is kept in one buffer shared by all mounts.
 */
#include "BatRideItem.h"

#include "ItemObject.h"
#include "ItemTables.h"
#include "TooltipLines.h"
#include "kernel.h"
#include "host/IAssetry.h"
#include "host/IHostItem.h"

namespace {

item_object::ItemLayout BattleMountLayout() {
    return item_object::ItemLayout{.tableCategory = ITEM_CATEGORY_BATTLE_MOUNT,
                                   .readSize = battle_mount_record::SIZE,
                                   .recordSize = static_cast<int>(battle_mount_record::SIZE),
                                   .icons = {battle_mount_record::ICON, battle_mount_record::ALT_ICON, true},
                                   .bindType = battle_mount_record::BIND_TYPE,
                                   .name = battle_mount_record::NAME,
                                   .nameSize = battle_mount_record::NAME_SIZE,
                                   .tag = battle_mount_record::COLOUR,
                                   .tagBy = item_object::TagBy::Colour};
}

TooltipBuffer s_tooltip;

}  // namespace

CBatRideItem::CBatRideItem(int id) : TItemObject(BattleMountLayout()) { MakeAndBind(ITEM_CATEGORY_BATTLE_MOUNT, id); }

const char* CBatRideItem::GetTooltip(unsigned char*, bool singleLine, int) {
    using namespace tooltip;
    IItemHome* home = item_object::Home();
    IAssetry* assetry = home ? home->Assetry() : nullptr;
    const bytes::View record = Record();
    if (!record.Data() || !assetry || !m_host) return nullptr;
    // The row is looked up separately from the bound record, by the host item's id, and both must
    // exist before anything is written.
    const bytes::View row = item_data::Row(assetry->GetTable(TABLE_BATTLE_MOUNTS), m_host->GetId());
    if (!row.Data()) return nullptr;
    if (!home->BattleMounts()) return s_tooltip.Keep(STORED("Warmountry"), false);

    const bytes::View instance = item_data::Instance(m_host);
    // An item without a GUID is no actual possession, so the bind line and the level, which
    // describe one particular mount, are left out.
    const bool real = item_data::HasGuid(instance);
    TooltipText out;
    // The colour comes from the table row, while the prefix and the name below come from the bound
    // record.
    out.Add(TitleTag()).Add(item_object::ColourTag(row.I8(battle_mount_record::COLOUR)));
    if (record.U8(battle_mount_record::DIVINE) != 0) out.Add(STORED("神·"));
    out.Add(item_data::FieldText(record, battle_mount_record::NAME, battle_mount_record::NAME_SIZE));
    out.Add(Colour(TAG_NORMAL)).Line();
    RestrictionLine(out, record, battle_mount_record::RESTRICTIONS, nullptr);
    if (real) BindLine(out, IsBound());
    ReleaseNotes(out, record, battle_mount_record::TOOLTIP_NOTE_A, battle_mount_record::TOOLTIP_NOTE_B);
    // A level of 0 or less gets no line.
    if (real && instance.I16(item_instance::battle_mount::LEVEL) > 0)
        out.Add("战骑等级   ").Int(instance.I16(item_instance::battle_mount::LEVEL));
    return out.Keep(s_tooltip, singleLine);
}
