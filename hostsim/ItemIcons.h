// The item icons the modules make by class name (IModuleRegistry::CreateObject
// with HOSTCLASS_ITEM_ICON) and give back by id (DestroyObject): host objects
// laid out as the host's are, the image first and the IModule view one
// pointer after it. An icon has a frame to draw once it has a picture; its
// calls are recorded under its name, "icon <id>".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "CallLog.h"
#include "Drawing.h"
#include "HostModuleView.h"

namespace hostsim {

class ItemIcon final : public RecordedImage<Back4Object<IImage>> {
public:
    ItemIcon(CallLog& calls, int id);
    void* GetFrameData() override { return m_pictureId != 0 ? this : nullptr; }
    // An icon goes back through DestroyObject; a Release of its image is recorded only.
    void Release() override;
};

class ItemIcons {
public:
    explicit ItemIcons(CallLog& calls) : m_calls(calls) {}
    // The registry's object factory and destroyer for the icon class; other
    // names make and destroy nothing (null, -1).
    IModule* Create(const char* className);
    int Destroy(const char* className, int id);

    // The icon behind an image the modules hold, or null.
    ItemIcon* Find(const IImage* image);
    int Alive() const { return static_cast<int>(m_icons.size()); }

private:
    CallLog& m_calls;
    std::map<int, std::unique_ptr<ItemIcon>> m_icons;
    int m_nextId = 1;
};

}  // namespace hostsim
