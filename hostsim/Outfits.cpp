/*
 * Logs each call on the screen origin and the entity manager before answering it from fields a
 * test can set, and registers the sizes of the outfit requests by message and operation.
 */
#include "Outfits.h"

#include "Events.h"
#include "OutfitProtocol.h"

namespace hostsim {

ScreenPoint ScreenOrigin::GetOrigin() {
    m_calls.Add("IScreenOrigin::GetOrigin");
    return origin;
}

EntityMgr::EntityMgr(CallLog& calls)
    : Back4Object<IEntityMgr>("EntityMgr"), m_calls(calls), m_avatarView(calls, "avatar view", ImageInfo{54, 54, 1}) {}

int EntityMgr::AttachEffect(IEffect* effect, intptr_t attachPoint) {
    // Every effect of the stand-in is the effect service's.
    m_calls.Add("IEntityMgr::AttachEffect",
                Args(effect ? static_cast<Effect*>(effect)->File() : std::string("(null)"), attachPoint));
    // A null effect is logged as "(null)" and still handed on here.
    m_attached.Keep(effect);
    return 0;
}

IImage* EntityMgr::GetAvatarView() {
    m_calls.Add("IEntityMgr::GetAvatarView");
    return hasAvatarView ? &m_avatarView : nullptr;
}

// The four requests share one message id, so a size set by id alone could not tell them apart.
void KnowOutfitRequests(PayloadSizes& sizes) {
    sizes.SetForOperation(MSG_PACKAGE, PKG_OP_SUIT_SAVE, pkg_suit_save::SIZE);
    sizes.SetForOperation(MSG_PACKAGE, PKG_OP_SUIT_EQUIP, pkg_suit_equip::SIZE);
    sizes.SetForOperation(MSG_PACKAGE, PKG_OP_SUIT_RENAME, pkg_suit_rename::SIZE);
    sizes.SetForOperation(MSG_PACKAGE, PKG_OP_SUIT_CLEAR, pkg_suit_clear::SIZE);
}

}  // namespace hostsim
