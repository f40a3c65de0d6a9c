// What goes to the server about outfits and what comes back: the save,
// equip and rename requests (package operations sent time-stamped with the
// server's time), and the outfit data of package replies (the outfit list,
// the acknowledged rename).
#include "EquipSuitSystem.h"

#include <cstring>

#include "Events.h"
#include "IEquipItem.h"
#include "ItemData.h"
#include "ItemObjectOf.h"
#include "ItemRecords.h"
#include "Platform.h"
#include "host/HostLimits.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IServerClock.h"
#include "host/IWirecore.h"

namespace {

// How the time-stamped path hands a request to the network engine.
constexpr int SEND_LIMIT = 10000;

size_t NameLength(const char* name) { return strnlen(name, SUIT_NAME_SIZE - 1); }

}  // namespace

// The request buffer, zeroed, with the operation byte written.
bytes::Writer CEquipSuitSystem::NewRequest(uint8_t operation) {
    bytes::Writer out(m_requestBuffer, sizeof m_requestBuffer);
    out.Zero(0, sizeof m_requestBuffer);
    out.U8(pkg_request::OP, operation);
    return out;
}

// The request buffer as MSG_PACKAGE, stamped with the server's time (0 and 0
// without the server clock).
void CEquipSuitSystem::SendRequest() {
    if (!m_wirecore) return;
    int seconds = 0;
    int microseconds = 0;
    if (m_clock) m_clock->GetTime(&seconds, &microseconds, 0);
    m_wirecore->SendMessage(0, MSG_PACKAGE, m_requestBuffer, SEND_LIMIT, seconds, microseconds);
}

// The current outfit with its pieces as they are stored; from then on it is
// known to the server.
void CEquipSuitSystem::SendSave() {
    SuitRecord& suit = m_suits[m_currentSuit];
    bytes::Writer out = NewRequest(PKG_OP_SUIT_SAVE);
    out.U8(pkg_suit_save::INDEX, static_cast<uint8_t>(m_currentSuit));
    out.Bytes(pkg_suit_save::NAME, suit.name, NameLength(suit.name));
    size_t count = 0;
    for (const auto& [guid, piece] : suit.pieces) {
        if (count == static_cast<size_t>(SUIT_POSITIONS)) break;
        const size_t at = pkg_suit_save::ENTRIES + count * suit_item::SIZE;
        out.U8(at + suit_item::POSITION, static_cast<uint8_t>(piece.position));
        out.I32(at + suit_item::ITEM_ID, piece.itemId);
        out.U32(at + suit_item::GUID, static_cast<uint32_t>(guid));
        out.U32(at + suit_item::GUID + 4, static_cast<uint32_t>(guid >> 32));
        ++count;
    }
    out.U8(pkg_suit_save::COUNT, static_cast<uint8_t>(count));
    SendRequest();
    suit.loaded = true;
}

// One request per piece of the outfit that lies in the bag and may be put
// on now; pieces already worn or missing, or that fail a test, are skipped.
void CEquipSuitSystem::SendEquip(int suit) {
    IGoodsbase* goods = Goods();
    if (!IsSuit(suit) || !goods) return;
    for (const auto& [guid, piece] : m_suits[suit].pieces) {
        int container = 0, page = 0, index = 0;
        if (!FindItemByGuid(static_cast<uint32_t>(guid), static_cast<uint32_t>(guid >> 32), &container, &page, &index,
                            false))
            continue;
        IHostItem* item = goods->GetHostItemAt(CONTAINER_BAG, 0, index);
        IEquipItem* equip = ItemObjectOf<IEquipItem>(item);
        if (!equip || !equip->CanEquip(EquipCheck::Full, false) || !equip->HasNoPendingBind() ||
            item->GetAttr(ITEM_ATTR_REFERENCED) != 0)
            continue;
        bytes::Writer out = NewRequest(PKG_OP_SUIT_EQUIP);
        out.U8(pkg_suit_equip::CONTAINER, CONTAINER_BAG);
        out.U8(pkg_suit_equip::CELL, static_cast<uint8_t>(index));
        out.U8(pkg_suit_equip::PAGE, 0);
        out.U8(pkg_suit_equip::POSITION, static_cast<uint8_t>(piece.position));
        out.U8(pkg_suit_equip::NUMBER, static_cast<uint8_t>(m_suits[suit].number));
        SendRequest();
    }
}

// The current outfit's new name; the server's acknowledgement names the
// outfit that asked, so it is remembered with the name.
void CEquipSuitSystem::SendRename() {
    bytes::Writer out = NewRequest(PKG_OP_SUIT_RENAME);
    out.U8(pkg_suit_rename::NUMBER, static_cast<uint8_t>(m_suits[m_currentSuit].number));
    out.Bytes(pkg_suit_rename::NAME, m_renameText, NameLength(m_renameText));
    SendRequest();
    if (m_renamesSent.size() == SUIT_RENAMES_WAITING) m_renamesSent.pop_front();
    SentRename sent;
    sent.suit = m_currentSuit;
    std::memcpy(sent.name, m_renameText, sizeof sent.name);
    m_renamesSent.push_back(sent);
}

// ---------------------------------------------------------------------------
// Package replies

int CEquipSuitSystem::OnPackageMsg(const Event* e) {
    if (!e || !e->param2) return 0;
    // The body lies in the host's receive buffer, which holds this much.
    const bytes::View body(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    if (body.I16(package_reply::RESULT) != 0 || body.U8(package_reply::SUBTYPE) != PKG_REPLY_OUTFITS) return 0;
    switch (body.I32(outfit_reply::KIND)) {
    case outfit_reply::KIND_RENAMED: OnRenamed(); break;
    case outfit_reply::KIND_LIST:
        ReadSuitList(body);
        RefreshAvatar();
        break;
    default: break;
    }
    return 0;
}

// The oldest rename waiting takes effect on the outfit it was sent for; an
// acknowledgement of nothing sent changes nothing.
void CEquipSuitSystem::OnRenamed() {
    if (m_renamesSent.empty()) return;
    const SentRename sent = m_renamesSent.front();
    m_renamesSent.pop_front();
    wnsprintfA(m_suits[sent.suit].name, static_cast<int>(SUIT_NAME_SIZE), STORED("%s"), sent.name);
}

void CEquipSuitSystem::ReadSuitList(const bytes::View& body) {
    const int count = body.I8(outfit_reply::RECORD_COUNT);
    for (int i = 0; i < count; ++i) {
        const bytes::View record = body.Sub(outfit_reply::RECORDS + static_cast<size_t>(i) * suit_record::SIZE,
                                            suit_record::SIZE);
        if (!record.Has(0, suit_record::SIZE)) break;
        const int index = record.I8(suit_record::INDEX);
        if (count == 1) {
            // A single record goes to the outfit of that number.
            for (SuitRecord& suit : m_suits)
                if (suit.number == index) {
                    TakeSuitRecord(suit, record);
                    break;
                }
        } else if (IsSuit(index)) {
            TakeSuitRecord(m_suits[index], record);
        }
    }
}

// The outfit as the server keeps it: its number, its name and its pieces,
// which replace those it had.
void CEquipSuitSystem::TakeSuitRecord(SuitRecord& suit, const bytes::View& record) {
    suit.loaded = true;
    suit.number = record.I8(suit_record::INDEX);
    record.Text(suit_record::NAME, SUIT_NAME_SIZE, suit.name, sizeof suit.name);
    suit.pieces.clear();
    const size_t count = item_data::ClampCount(record.I8(suit_record::COUNT), SUIT_POSITIONS);
    for (size_t k = 0; k < count; ++k) {
        const bytes::View entry = record.Sub(suit_record::ENTRIES + k * suit_item::SIZE, suit_item::SIZE);
        const int position = entry.U8(suit_item::POSITION);
        if (position >= SUIT_POSITIONS) continue;
        const uint64_t guid = static_cast<uint64_t>(entry.U32(suit_item::GUID + 4)) << 32 | entry.U32(suit_item::GUID);
        suit.pieces[guid] = SuitPiece{position, entry.I32(suit_item::ITEM_ID), guid};
    }
}
