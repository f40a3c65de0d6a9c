// The avatar: an actor of the host's that the module makes in the main
// player's likeness and dresses in the preview's pieces, drawn into the
// avatar control at the angle the UI scripts turn it to.
#include "EquipSuitSystem.h"

#include <cstring>

#include "IEquipItem.h"
#include "ItemObjectOf.h"
#include "Saturating.h"
#include "UIValue.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IActorModel.h"
#include "host/IEntityMgr.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/IUiControl.h"

namespace {

// The view under the avatar is drawn this far up and left of its feet.
constexpr int AVATAR_VIEW_OFFSET = 27;
// How the avatar model is rendered into the control.
constexpr int RENDER_LAYER = -1;
constexpr int RENDER_FLAG = 1;

// A piece is shown on the avatar when its instance's quality byte is set: a
// piece shown from its definition alone has none.
constexpr size_t SHOWN_ON_AVATAR = item_instance::EQUIP_DATA + equip_data::QUALITY;

}  // namespace

IActor* CEquipSuitSystem::AvatarActor() const {
    return m_actors && m_avatarId != 0 ? m_actors->GetActor(m_avatarId) : nullptr;
}

void CEquipSuitSystem::RefreshAvatar() {
    IItemContainer* preview = Preview();
    if (!preview || !m_actors) return;
    m_avatar = AvatarActor();
    m_avatarModel = m_avatar ? m_avatar->GetModel() : nullptr;
    if (!m_avatarModel) {
        EnsureAvatar();
        m_avatar = AvatarActor();
        m_avatarModel = m_avatar ? m_avatar->GetModel() : nullptr;
        if (!m_avatarModel) return;
    }
    IActor* player = m_actors->GetMainPlayer();
    if (!player) return;
    const int profession = player->GetProfession();
    const int kind = player->GetKindCode();
    m_avatarModel->SetBody(kind, profession);
    for (int position = 0; position < SUIT_POSITIONS; ++position) m_avatarModel->ClearPart(position, profession);
    for (int cell = 0; cell < preview->GetCapacity(); ++cell) {
        IHostItem* item = preview->GetItem(cell);
        const unsigned char* instance = item ? item->GetInstance() : nullptr;
        IEquipItem* equip = ItemObjectOf<IEquipItem>(item);
        if (!instance || !equip || !equip->IsNotExpired() || instance[SHOWN_ON_AVATAR] == 0) continue;
        m_avatarModel->SetPart(item->GetRecord(), profession, kind, equip->GetStrengthenLevel());
    }
}

// The avatar actor, made in the main player's likeness when there is none.
void CEquipSuitSystem::EnsureAvatar() {
    if (!m_actors) return;
    if (IActor* avatar = AvatarActor()) {
        if (!avatar->GetModel()) SoftAssert(this->Host(), kSource, __LINE__);
        return;
    }
    IActor* player = m_actors->GetMainPlayer();
    if (m_avatarModel || !player) return;
    const int id = m_actors->NewActorId();
    m_avatarId = id > 0 ? id : 0;
    if (id <= 0) return;
    const int kind = player->GetKindCode();
    const int profession = player->GetProfession();
    m_avatar = m_actors->CreateActor(id, SUIT_AVATAR_ACTOR_TYPE, SUIT_AVATAR_MODEL_KIND, kind, profession, 0);
    if (!m_avatar) return;
    m_avatar->SetKindCode(kind);
    m_avatar->SetProfession(profession);
    m_avatarModel = m_avatar->GetModel();
}

// Control 39: the avatar stands at the bottom centre of the control on the
// entity manager's view, turned to the module's angle; the model's own
// place and angle are given back afterwards.
int CEquipSuitSystem::OnAvatarDraw(HookRecord, IUiControl* control) {
    IActor* avatar = AvatarActor();
    IActorModel* model = avatar ? avatar->GetModel() : nullptr;
    if (!model) return 0;
    UiRect rect{0, 0, 0, 0};
    if (control) {
        control->GetRect(&rect);
        UIValue value;
        value.kind = UIVALUE_AVATAR;
        value.number = 0.0;
        control->SetValue(&value);
        value.kind = UIVALUE_AVATAR_EXTRA;
        control->SetValue(&value);
    }
    IModuleRegistry* registry = this->Host() ? this->Host()->GetRegistry() : nullptr;
    const char* state = registry ? registry->GetStateName() : nullptr;
    if (!state || std::strcmp(state, STORED(HOST_STATE_IN_GAME)) != 0) return 0;

    int savedX = 0, savedY = 0;
    model->GetPosition(&savedX, &savedY);
    const int savedAngle = model->GetAngle();
    model->SetAutoDraw(0);
    const int px = sat::Middle(rect.x, rect.w);
    const int py = sat::Sum(rect.y, rect.h);
    model->SetPosition(px, py);
    model->SetAngle(m_avatarAngle);
    if (IImage* view = m_entities ? m_entities->GetAvatarView() : nullptr)
        view->Draw(sat::Sum(px, -AVATAR_VIEW_OFFSET), sat::Sum(py, -AVATAR_VIEW_OFFSET), 0);
    model->Render(0, RENDER_LAYER, RENDER_FLAG, 0, m_avatarAngle);
    model->SetPosition(savedX, savedY);
    model->SetAngle(savedAngle);
    model->SetAutoDraw(1);
    return 0;
}
