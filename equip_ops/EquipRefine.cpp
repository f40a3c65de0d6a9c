// The refine module's lifecycle, its event rows and its dialog.
#include "EquipRefine.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ModuleKeys.h"
#include "WorkshopPeers.h"
#include "WorkshopUi.h"
#include "host/Glyphbank2.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IFamilyResource.h"
#include "host/IFamilySkill.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/ILuaTableHelper.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/ISkillData.h"
#include "host/ISkillRecords.h"
#include "host/ITickClock.h"
#include "host/ITidings.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"

// Runs the refine dialog from its opening up to the start of the animation. Module start fills
// g_refine with the peers that the methods here share and loads the images; stop releases the
// images. OpenDialog sets the phase to idle, StartRefine then asks the lock for permission, and
// the grant arriving in OnLockGranted moves the phase to PHASE_START. In between, package and
// choice events refill the stones, and server results go through kResultRows to their handlers.
RefineShared g_refine;

EXPORT_MODULE_FACTORY(CreateEquipRefine, CEquipRefine)

namespace {

// The source named by the module's soft asserts.
const char* const kSource = ".\\EquipRefine";

// The animation's images by role; the last three are plain paths.
const char* ImagePath(int image) {
    // OnModuleStart passes each index of m_images as the role, so a role added below
    // REFINE_IMAGE_COUNT needs a case here or its image is created from the empty path.
    switch (image) {
    case IMAGE_SPARK: return STORED("Res\\UIRes\\ExEquipDlg\\effectrefinespark.gsa");
    case IMAGE_START: return STORED("Res\\UIRes\\ExEquipDlg\\effectrefinestart.gsa");
    case IMAGE_SHINE_LAYER: return STORED("Res\\UIRes\\ExEquipDlg\\effectrefineglow.gsa");
    case IMAGE_RESULT: return STORED("Res\\UIRes\\ExEquipDlg\\effectrefineresult.gsa");
    case IMAGE_FORGE: return STORED("Res\\UIRes\\ExEquipDlg\\effectrefineforge.gsa");
    case IMAGE_SUCCESS: return STORED("Res\\UIRes\\ExEquipDlg\\effectrefinesuccess.gsa");
    case IMAGE_FAIL: return STORED("Res\\UIRes\\ExEquipDlg\\effectrefinefail.gsa");
    case IMAGE_SHINE: return STORED("Res\\UIRes\\ExEquipDlg\\effectrefineshine.gsa");
    case IMAGE_BLESS_CIRCLE: return "Res\\UIRes\\ExEquipDlg\\effectblesscircle.gsa";
    case IMAGE_BLESS_TEXT: return "Res\\UIRes\\ExEquipDlg\\effectblesstext.gsa";
    case IMAGE_BLESS_SHOW: return "Res\\UIRes\\ExEquipDlg\\effectblessshow.gsa";
    }
    return "";
}

// DispatchEquipResult is given these rows to match an equip result to its handler, so a further
// operation needs its own row here.
const ResultRow<CEquipRefine> kResultRows[] = {
    {EQUIP_OP_REFINE, &CEquipRefine::OnRefineResult},
    {EQUIP_OP_REFINE_STATE, &CEquipRefine::OnRefineState},
};

}  // namespace

BEGIN_EVENT_MAP(CEquipRefine)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_SERVER, MSG_PACKAGE, OnPackage)
EVENT_ROW(EVT_ITEM, ITEM_BAG_CHANGED, OnBagChanged)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_SELECT, OnChoiceSelect)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_CONFIRM, OnChoiceConfirm)
EVENT_ROW(EVT_SERVICE, SERVICE_CHOICE_CANCEL, OnChoiceCancel)
EVENT_ROW(EVT_LOCK, LOCK_QUERY, OnLockQuery)
EVENT_ROW(EVT_LOCK, LOCK_GRANTED, OnLockGranted)
EVENT_ROW(EVT_SERVICE, SERVICE_REFRESH, OnServiceRefresh)
END_EVENT_MAP()

int CEquipRefine::OnModuleStart(const Event*) {
    PeerFinder find(Host());
    g_refine.ui = find.Plain<IVistapane>(STORED(HOSTKEY_VISTAPANE));
    g_refine.items = find.Plain<IWareloft>(STORED(KEY_WARELOFT));
    g_refine.net = find.Plain<INetSender>(STORED(HOSTKEY_NET_SENDER));
    g_refine.renderer = find.Plain<IRenderer>(STORED(HOSTKEY_RENDERER));
    g_refine.clock = find.Back4<ITickClock>(STORED(HOSTKEY_TICK_CLOCK));
    g_refine.tidings = find.Plain<ITidings>(STORED(HOSTKEY_TIDINGS));
    g_refine.actors = find.Back4Inside<IActorMgr>(STORED(HOSTKEY_GAME_REGISTRY), STORED(HOSTKEY_ACTOR_MGR));
    g_refine.messages = find.Plain<INudgery>(STORED(HOSTKEY_NUDGERY));
    g_refine.tables = find.Plain<IAssetry>(STORED(HOSTKEY_ASSETRY));
    // Each call passes its own line number, so a report points at the lookups just above it: nine
    // peers for this call, one for each later call. Keep every call directly behind its lookups.
    find.ReportMissing(kSource, __LINE__);
    g_refine.skillRecords = find.Back4<ISkillRecords>(STORED(HOSTKEY_SKILL_RECORDS));
    find.ReportMissing(kSource, __LINE__);
    g_refine.skills = find.Plain<ISkillData>(STORED(HOSTKEY_SKILL_DATA));
    find.ReportMissing(kSource, __LINE__);
    g_refine.lua = find.Plain<ILuaTableHelper>(STORED(HOSTKEY_LUA_HELPER));
    find.ReportMissing(kSource, __LINE__);
    g_refine.family = find.Plain<IFamilySkill>(STORED(HOSTKEY_FAMILY_SKILL));
    find.ReportMissing(kSource, __LINE__);
    g_refine.resource = find.Plain<IFamilyResource>(STORED(HOSTKEY_FAMILY_RESOURCE));
    find.ReportMissing(kSource, __LINE__);
    g_refine.lock = find.Plain<IVaultkey>(HOSTKEY_VAULTKEY);
    find.ReportMissing(kSource, __LINE__);

    // Both registrations carry this module's id, the same id OnModuleStop passes to
    // UnregisterFromUi.
    if (g_refine.ui) {
        RegisterRefineLuaFunctions(g_refine.ui, GetId());
        RegisterRefineHooks(g_refine.ui, GetId());
    }
    // A start without a stop in between makes the images afresh.
    ReleaseImages();
    if (g_refine.renderer) {
        g_refine.highlight =
            CreateIImageByPath(g_refine.renderer, STORED("Res\\UIRes\\ExEquipDlg\\cellhighlight.gsa"), 0, 0, 0);
        if (!g_refine.highlight) SoftAssert(Host(), kSource, __LINE__);
        for (int i = 0; i < REFINE_IMAGE_COUNT; ++i) {
            m_images[i] = CreateIImageByPath(g_refine.renderer, ImagePath(i), 0, 0, 0);
            // A failed image is reported and its slot stays null; the loop goes on with the rest,
            // so code that draws from m_images must expect gaps.
            if (!m_images[i]) SoftAssert(Host(), kSource, __LINE__);
        }
    }
    if (g_refine.tables) m_refineTable = g_refine.tables->GetTable(REFINE_TABLE);
    return 0;
}

int CEquipRefine::OnModuleStop(const Event*) {
    UnregisterFromUi(g_refine.ui, GetId());
    ReleaseImages();
    return 0;
}

// Every pointer is set to null after its release, so the calls from start and stop can follow each
// other in any order without releasing an image twice.
void CEquipRefine::ReleaseImages() {
    if (g_refine.highlight) g_refine.highlight->Release();
    g_refine.highlight = nullptr;
    for (IImage*& image : m_images) {
        if (image) image->Release();
        image = nullptr;
    }
}

void CEquipRefine::OpenDialog(int mode) {
    // The dialog state is entered before anything else changes: when it is refused, the player
    // gets the notice and the mode, the cells and the phase stay as they were.
    if (!EnterDialogState(g_refine.actors, REFINE_DIALOG_STATE)) {
        if (g_refine.tidings) g_refine.tidings->ShowNotice(STORED("当前状态下无法进行装备精炼"));
        return;
    }
    // The mode is cut to one byte, so 256 would be stored as 0.
    m_familyMode = static_cast<uint8_t>(mode);
    g_refine.dialogOpen = true;
    if (IItemContainer* cells = Cells()) cells->Clear();
    m_phase = PHASE_IDLE;
    if (g_refine.ui) g_refine.ui->FireScriptEvent(UI_EVENT_OPEN_EQUIP_REFINE, STORED("%d"), 1);
}

bool CEquipRefine::IsDialogOpen() { return g_refine.dialogOpen; }

// Clear runs with the flag already at its new value. Only closing touches the actor's dialog
// state; entering it is left to OpenDialog.
void CEquipRefine::SetOpen(bool open) {
    g_refine.dialogOpen = open;
    Clear();
    if (!open) LeaveDialogState(g_refine.actors, REFINE_DIALOG_STATE);
}

// While the animation runs the phase is not idle, and the call leaves everything in place.
void CEquipRefine::ClearIfIdle() {
    if (m_phase == PHASE_IDLE) Clear();
}

void CEquipRefine::StartRefine() {
    // This only asks. The phase stays idle until OnLockGranted accepts the grant, so nothing is
    // animated if no grant comes.
    if (m_phase == PHASE_IDLE) m_lock.Ask(g_refine.lock);
}

int CEquipRefine::OnEquipResult(const Event* e) { return DispatchEquipResult(this, e, kResultRows); }

int CEquipRefine::OnPackage(const Event*) {
    // With the dialog closed there are no cells to refill, so package messages are ignored.
    if (!g_refine.dialogOpen) return 0;
    ReleaseGreyedCells();
    // m_boundAllowed holds the option last taken in by OnChoiceSelect.
    FillStones(m_boundAllowed);
    Refresh(m_boundAllowed);
    return 0;
}

int CEquipRefine::OnBagChanged(const Event*) { return 0; }

int CEquipRefine::OnChoiceSelect(const Event* e) {
    int option = 0;
    // ReadChoice is given this module's tag, and an event it turns down changes nothing and gets
    // no reply.
    if (!ReadChoice(e, REFINE_CHOICE_TAG, &option)) return 0;
    // Option 1 gives true and any other option false. The choice is only recorded and answered
    // here; the stones are not refilled by this event.
    m_boundAllowed = option == 1;
    ReplyChoice(this, 1);
    return 0;
}

int CEquipRefine::OnChoiceConfirm(const Event* e) {
    int option = 0;
    if (!ReadChoice(e, REFINE_CHOICE_TAG, &option)) return 0;
    m_boundChoice = option == 1 ? 1 : 0;
    // The greyed cells are released before the stones are filled anew, the same order as in
    // OnPackage; Refresh comes last so that it works on the new filling.
    ReleaseGreyedCells();
    FillStones(m_boundChoice == 1);
    Refresh(m_boundChoice == 1);
    return 0;
}

int CEquipRefine::OnChoiceCancel(const Event* e) {
    // A cancel needs only the match of the tag, so no place for the option is passed.
    if (ReadChoice(e, REFINE_CHOICE_TAG, nullptr)) Clear();
    return 0;
}

int CEquipRefine::OnLockQuery(const Event* e) { return m_lock.OnQuery(e); }

int CEquipRefine::OnLockGranted(const Event* e) {
    // A grant starts the animation only for the permission this module asked
    // for, and only from idle: a stray or repeated grant starts nothing.
    bool asked = m_lock.OnGranted(e);
    // The grant has already gone to m_lock at this point, so m_lock learns of it even when the
    // phase then makes this module ignore it.
    if (!asked || m_phase != PHASE_IDLE) return 0;
    SetBusy(true);
    // Leaving idle here makes StartRefine and ClearIfIdle do nothing, and a second grant is turned
    // down by the test above, until the phase is idle again.
    m_phase = PHASE_START;
    PlaySoundCue(this, SOUND_WORKSHOP_START);
    // An accepted grant answers 1, an ignored one 0.
    return 1;
}

int CEquipRefine::OnServiceRefresh(const Event*) { return 0; }
