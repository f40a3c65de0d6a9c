// The host services the outfit module draws with beside the common ones: the
// UI's screen origin (sprites are placed in screen coordinates) and the
// entity manager, whose avatar view the preview's avatar stands on; and the
// sizes of the outfit requests, so the simulated server keeps each one
// whole and no more.
#pragma once

#include "Appearance.h"
#include "CallLog.h"
#include "Drawing.h"
#include "HostModuleView.h"
#include "Network.h"
#include "host/IEntityMgr.h"
#include "host/IScreenOrigin.h"

namespace hostsim {

class ScreenOrigin : public Back4Object<IScreenOrigin> {
public:
    explicit ScreenOrigin(CallLog& calls) : Back4Object<IScreenOrigin>("ScreenOrigin"), m_calls(calls) {}
    ScreenPoint GetOrigin() override;
    ScreenPoint origin{0, 0};

private:
    CallLog& m_calls;
};

// An image the host keeps for itself: releasing it is not the caller's.
class HostImage final : public RecordedImage<IImage> {
public:
    HostImage(CallLog& calls, std::string name, ImageInfo info) : RecordedImage<IImage>(calls, std::move(name), info) {}
    void Release() override {}
};

// The entity manager: the avatar view, and the effects attached to a
// model's point, which it keeps and releases when it ends.
class EntityMgr : public Back4Object<IEntityMgr> {
public:
    explicit EntityMgr(CallLog& calls);
    int AttachEffect(IEffect* effect, intptr_t attachPoint) override;
    IImage* GetAvatarView() override;
    bool hasAvatarView = true;  // null when not

private:
    CallLog& m_calls;
    HostImage m_avatarView;
    KeptEffects m_attached;
};

// The sizes of the outfit requests of MSG_PACKAGE, by operation.
void KnowOutfitRequests(PayloadSizes& sizes);

}  // namespace hostsim
