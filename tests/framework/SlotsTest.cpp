// Every named operation sits at its position in its table of virtual
// operations: the host and the other library call by position.
#include <gtest/gtest.h>

#include "SlotOf.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ICoolDownMgr2.h"
#include "IEquipAttrMerge.h"
#include "IEquipAttrRepair.h"
#include "IEquipGodBlessCast.h"
#include "IEquipRaise.h"
#include "IEquipSplit.h"
#include "IEquipSuitSystem.h"
#include "IFightingCapabilitySystem.h"
#include "IModule.h"
#include "host/IAssetry.h"
#include "host/IChannelLogger.h"
#include "host/IDataTable.h"
#include "host/IEffectFunc.h"
#include "host/IGlintry.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/ILedgerin.h"
#include "host/ILuaTableHelper.h"
#include "host/IModuleHost.h"
#include "host/IModuleRegistry.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/IRenderer.h"
#include "host/ISourceLogger.h"
#include "host/ISprite.h"
#include "host/ITidings.h"
#include "host/IUiControl.h"
#include "host/IVaultkey.h"
#include "host/IVistapane.h"
#include "host/IWirecore.h"

namespace {

// EXPECT_SLOT takes the address of a member without calling it, so no module object is needed. On
// a 64-bit build the pointer for position 7 holds 1 + 7 * 8 = 57, and (57 - 1) / 8 gives 7 back. A
// mismatch does not end the test, so one run also shows the later rows that moved.
TEST(Slots, ModuleInterfaces) {
    // The rows may skip positions, because an entry added in a gap still shows behind it: one more
    // virtual operation between Release and GetId makes GetId read 8 instead of 7.
    EXPECT_SLOT(IModule, Init, 0);
    EXPECT_SLOT(IModule, Release, 2);
    EXPECT_SLOT(IModule, GetId, 7);
    EXPECT_SLOT(IModule, SendRegistryEvent, 10);
    EXPECT_SLOT(IModule, SendEventTo4, 15);
    // In an interface that derives from another, the base's entries come first. An operation added
    // to a base therefore moves the operations of the derived interfaces too, even if their own
    // headers did not change.
    EXPECT_SLOT(IModule, DefaultCall, 16);
    EXPECT_SLOT(ICoolDownMgr2, QueryCoolDown, 17);
    EXPECT_SLOT(ICoolDownMgr2, DrawRemainingTime, 28);
    EXPECT_SLOT(IEquipSuitSystem, SetAvatarStyle, 25);
    // IsDialogOpen is looked up in each interface's own table, so agreement in one row says
    // nothing about the next. That is why the same name and number are written out for each of
    // these interfaces.
    EXPECT_SLOT(IEquipGodBlessCast, IsDialogOpen, 17);
    EXPECT_SLOT(IEquipAttrMerge, IsDialogOpen, 17);
    EXPECT_SLOT(IEquipRaise, IsDialogOpen, 17);
    EXPECT_SLOT(IEquipAttrRepair, IsDialogOpen, 17);
    EXPECT_SLOT(IEquipSplit, IsDialogOpen, 17);
    EXPECT_SLOT(IFightingCapabilitySystem, RefreshAll, 27);
}

// When a row fails here, look for a virtual operation added, removed or reordered in the
// interface's declaration. Changing the expected number instead would only make the test agree
// with a call that reaches another entry.
TEST(Slots, HostModuleSystemAndUi) {
    EXPECT_SLOT(IModuleHost, GetRegistry, 6);
    EXPECT_SLOT(IModuleHost, DispatchEventTo4, 8);
    EXPECT_SLOT(IModuleHost, GetSourceLogger, 12);
    EXPECT_SLOT(IModuleHost, GetChannelLogger, 28);
    EXPECT_SLOT(IModuleRegistry, FindModule, 10);
    EXPECT_SLOT(IModuleRegistry, CreateObject, 13);
    EXPECT_SLOT(IModuleRegistry, DestroyObject, 15);
    EXPECT_SLOT(IModuleRegistry, GetStateName, 19);
    EXPECT_SLOT(IModuleRegistry, AddListener, 25);
    EXPECT_SLOT(IModuleRegistry, RemoveListener, 28);
    EXPECT_SLOT(IModuleRegistry, DispatchEvent4, 31);
    // The two loggers both name an operation Log, but at positions 1 and 2. A call made through
    // the wrong interface would compile by name and land on a neighbouring entry.
    EXPECT_SLOT(IChannelLogger, Log, 1);
    EXPECT_SLOT(ISourceLogger, Log, 2);
    EXPECT_SLOT(IVistapane, FindControl, 24);
    // FireScriptEvent and RegisterHook are neighbours, so swapping their declarations fails both
    // rows, 28 and 29, while the rows behind them still agree. A row vouches for its own operation
    // only: one that is newly called by position needs a row of its own.
    EXPECT_SLOT(IVistapane, FireScriptEvent, 28);
    EXPECT_SLOT(IVistapane, RegisterHook, 29);
    EXPECT_SLOT(IVistapane, RegisterLuaFunction, 42);
    EXPECT_SLOT(IVistapane, ShowMessageBox, 46);
    EXPECT_SLOT(IVistapane, BindContainer, 52);
    EXPECT_SLOT(IUiControl, GetValue, 24);
    EXPECT_SLOT(IUiControl, SetValue, 36);
    EXPECT_SLOT(ILuaTableHelper, SetStringField, 47);
}

TEST(Slots, HostDrawing) {
    EXPECT_SLOT(IImage, GetWidth, 1);
    EXPECT_SLOT(IImage, DrawPart, 16);
    // The furthest row covers the count of entries ahead of it. One entry added between DrawPart
    // and SetPictureId makes this row read 62 and leaves the two above it unchanged; one added
    // ahead of GetWidth moves all three.
    EXPECT_SLOT(IImage, SetPictureId, 61);
    EXPECT_SLOT(IRenderer, GetScreenWidth, 18);
    // The first failing row narrows the search. If this one agrees at 45 and DrawText does not
    // read 68, the declaration changed somewhere between the two.
    EXPECT_SLOT(IRenderer, DrawEffectFrame, 45);
    EXPECT_SLOT(IRenderer, DrawText, 68);
    EXPECT_SLOT(IRenderer, DrawFrameBox, 91);
    EXPECT_SLOT(IGlintry, CreateEffect, 3);
    EXPECT_SLOT(IGlintry, CreateSprite, 10);
    EXPECT_SLOT(IGlintry, MoveEffect, 25);
    // Position 0 is stored as 1, since 0 is the null member pointer. SlotOf takes that 1 off
    // before it divides: (1 - 1) / 8 = 0.
    EXPECT_SLOT(IEffectFunc, Activate, 0);
    EXPECT_SLOT(ISprite, Draw, 14);
    EXPECT_SLOT(ISprite, GetHeight, 41);
}

// The macro hands the bare member name to a template that deduces its type. An overloaded name
// would be ambiguous there and would not compile, so a checked operation needs a name of its own
// in its interface.
TEST(Slots, HostItemsTablesNetworkMessages) {
    EXPECT_SLOT(IGoodsbase, InitPagedContainer, 17);
    EXPECT_SLOT(IGoodsbase, GetContainer, 23);
    EXPECT_SLOT(IGoodsbase, FindItems, 32);
    EXPECT_SLOT(IGoodsbase, SetCallback, 34);
    EXPECT_SLOT(IItemContainer, SetCapacity, 2);
    EXPECT_SLOT(IItemContainer, PutItem, 11);
    EXPECT_SLOT(IItemContainer, SetLock, 28);
    // Release has to stay the first virtual member. A virtual destructor declared ahead of it
    // would take two entries under this ABI, and Release would read 2, GetInstance 8 and GetGuid
    // 18.
    EXPECT_SLOT(IHostItem, Release, 0);
    EXPECT_SLOT(IHostItem, GetInstance, 6);
    EXPECT_SLOT(IHostItem, GetGuid, 16);
    EXPECT_SLOT(ILedgerin, CloseTable, 18);
    EXPECT_SLOT(IAssetry, GetSkillRecord, 25);
    EXPECT_SLOT(IDataTable, GetRowCount, 3);
    EXPECT_SLOT(INetSender, Send, 34);
    EXPECT_SLOT(INetSender, GetSendBuffer, 38);
    EXPECT_SLOT(INetSender, GetProfessionName, 43);
    EXPECT_SLOT(IWirecore, SendMessage, 20);
    EXPECT_SLOT(IVaultkey, SendGuarded, 18);
    EXPECT_SLOT(INudgery, ShowFloatingText, 17);
    EXPECT_SLOT(INudgery, ShowConfirmText, 23);
    EXPECT_SLOT(ITidings, ShowChoiceDialog, 30);
    EXPECT_SLOT(ITidings, SetRoleData, 59);
}

}  // namespace

#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IBehaviorState.h"
#include "host/ISkillData.h"

namespace {

// HasState and GetCoolDown both sit at 46, in two unrelated tables: the numbers need not differ
// between interfaces, only within one.
TEST(Slots, HostGameState) {
    EXPECT_SLOT(IActorMgr, GetMainPlayer, 0);
    EXPECT_SLOT(IActorMgr, QueryCounter, 60);
    // An operation removed between QueryCounter at 60 and this one would make it read 72, with the
    // two rows above still right.
    EXPECT_SLOT(IActorMgr, GetCurrentMapId, 73);
    EXPECT_SLOT(IActor, GetBehaviorState, 11);
    EXPECT_SLOT(IActor, GetTypeValue, 64);
    EXPECT_SLOT(IBehaviorState, HasState, 46);
    EXPECT_SLOT(ISkillData, GetCoolDown, 46);
}

}  // namespace

#include "host/ICharacterPanel.h"
#include "host/ICharacterStats.h"
#include "host/IFetchwright.h"
#include "host/IResourceCatalog.h"
#include "host/ISkillObject.h"

namespace {

// What the item objects and the item factory call besides the services above.
TEST(Slots, HostServicesOfTheItemObjects) {
    // This position lies between GetWidth at 1 and DrawPart at 16, which the drawing test checks.
    // It splits that gap, so a change can be placed before or after entry 4.
    EXPECT_SLOT(IImage, GetFrameData, 4);
    EXPECT_SLOT(IResourceCatalog, HasResource, 0);
    EXPECT_SLOT(IFetchwright, IsActive, 0);
    EXPECT_SLOT(IFetchwright, RequestResource, 1);
    EXPECT_SLOT(ICharacterPanel, GetOwnStats, 0);
    EXPECT_SLOT(ICharacterStats, GetAttr, 0);
    EXPECT_SLOT(ISkillData, GetSkill, 5);
    EXPECT_SLOT(ISkillData, CreateSkillItem, 6);
    // A skill object is the behaviour object of its host item: IItem first.
    EXPECT_SLOT(ISkillObject, Release, 0);
    EXPECT_SLOT(ISkillObject, Draw, 1);
    // From here to SetLevelRecord the positions run from 10 to 16 without a gap. Getters and
    // setters alternate at first, and exchanging GetState and SetState would leave the length of
    // the table as it was, so each has its own row.
    EXPECT_SLOT(ISkillObject, GetState, 10);
    EXPECT_SLOT(ISkillObject, SetState, 11);
    EXPECT_SLOT(ISkillObject, GetLevel, 12);
    EXPECT_SLOT(ISkillObject, SetLevel, 13);
    EXPECT_SLOT(ISkillObject, GetRecord, 14);
    EXPECT_SLOT(ISkillObject, GetHostItem, 15);
    EXPECT_SLOT(ISkillObject, SetLevelRecord, 16);
    EXPECT_SLOT(ISkillObject, GetValue, 28);
}

}  // namespace

#include "host/IAppearance.h"
#include "host/IGroundMap.h"
#include "host/IHeldItem.h"
#include "host/IMenagerie.h"
#include "host/IRelicry.h"
#include "host/ISkillHolder.h"
#include "host/IWarmountry.h"

namespace {

// The operations the package replies, role data and placing call by position.
TEST(Slots, HostServicesOfThePackageProtocol) {
    EXPECT_SLOT(ITidings, TakeItemInstance, 26);
    EXPECT_SLOT(IItemContainer, NoteItem, 29);
    EXPECT_SLOT(IActor, GetAppearance, 28);
    // Long tables follow the same arithmetic: position 145 is stored as 1 + 145 * 8 = 1161 on a
    // 64-bit build, and DropPart at 150 as 1201. Four entries lie between them.
    EXPECT_SLOT(IAppearance, PutOn, 145);
    EXPECT_SLOT(IAppearance, DropPart, 150);
    EXPECT_SLOT(IMenagerie, SetRolePets, 36);
    // SetRoleBlock is at 17 here and at 19 in the next interface, so the two objects cannot stand
    // in for each other although the name is the same.
    EXPECT_SLOT(IRelicry, SetRoleBlock, 17);
    EXPECT_SLOT(IWarmountry, SetRoleBlock, 19);
    EXPECT_SLOT(ISkillData, SetShortcutBlock, 33);
    EXPECT_SLOT(ISkillObject, GetItemId, 9);
    EXPECT_SLOT(ISkillHolder, GetSelectedSkill, 4);
    EXPECT_SLOT(ISkillHolder, SelectSkill, 6);
    EXPECT_SLOT(IGroundMap, IsSpotFree, 27);
    EXPECT_SLOT(IHeldItem, GetHoldState, 17);
    EXPECT_SLOT(IHeldItem, GetHeldGuid, 19);
    EXPECT_SLOT(IUiControl, GetStateFlags, 31);
}

}  // namespace

#include "host/IBarterhall.h"
#include "host/IBehaviorStateMgr.h"
#include "host/IEquipPanel.h"
#include "host/IItemCounters.h"
#include "host/ILaurelry.h"
#include "host/IMentorUi.h"
#include "host/IPetRebirth.h"
#include "host/ITerritoryAnimal.h"
#include "host/ITooltipCountdown.h"
#include "host/ITooltipSource.h"

namespace {

// What the tooltips and item descriptions call besides the services above.
TEST(Slots, HostServicesOfTheTooltips) {
    // With GetInstance at 6 and GetGuid at 16 checked among the host items, an entry added at 7
    // would fail this row and GetGuid but not GetInstance.
    EXPECT_SLOT(IHostItem, GetLockBlock, 8);
    EXPECT_SLOT(IActor, GetCurrentPetCell, 69);
    EXPECT_SLOT(ICharacterPanel, GetOtherStats, 4);
    EXPECT_SLOT(ICharacterPanel, FormatPetValue, 5);
    EXPECT_SLOT(ICharacterPanel, FormatPetData, 6);
    EXPECT_SLOT(ICharacterStats, GetTooltipText, 87);
    EXPECT_SLOT(IEquipPanel, GetRequirementLevel, 4);
    EXPECT_SLOT(IEquipPanel, GetItemValue, 5);
    EXPECT_SLOT(IBarterhall, GetTradeCount, 25);
    EXPECT_SLOT(IBarterhall, GetItemRank, 26);
    EXPECT_SLOT(IPetRebirth, FormatTraining, 0);
    EXPECT_SLOT(IBehaviorStateMgr, Query, 1);
    EXPECT_SLOT(ILaurelry, IsAchieved, 0);
    EXPECT_SLOT(IMentorUi, FormatTooltip, 5);
    // FormatLine and FormatLine2 follow directly on SetRoleBlock at 17. In ITerritoryAnimal the
    // same pair sits at 15 and 16, three entries earlier.
    EXPECT_SLOT(IRelicry, FormatLine, 18);
    EXPECT_SLOT(IRelicry, FormatLine2, 19);
    EXPECT_SLOT(ITerritoryAnimal, FormatLine, 15);
    EXPECT_SLOT(ITerritoryAnimal, FormatLine2, 16);
    EXPECT_SLOT(ITerritoryAnimal, GetPattern, 17);
    EXPECT_SLOT(ITooltipSource, ListIds, 45);
    EXPECT_SLOT(ITooltipSource, GetListEntry, 46);
    EXPECT_SLOT(ITooltipCountdown, GetRemainingSeconds, 26);
    EXPECT_SLOT(IItemCounters, GetCounters, 17);
    // The same row stands in the test of the items and tables. Both must carry the same number, so
    // a deliberate move has to be entered in both places.
    EXPECT_SLOT(IAssetry, GetSkillRecord, 25);
    EXPECT_SLOT(ITidings, SelectCharacter, 58);
    EXPECT_SLOT(ITidings, GetViewedPlayer, 29);
}

}  // namespace

#include "IHpMpContainer.h"
#include "IReputationSystem.h"
#include "host/IActorModel.h"
#include "host/IEntityMgr.h"
#include "host/ITownfolk.h"

namespace {

TEST(Slots, CharacterModulesAndWhatTheyCall) {
    // These three rows and the three of IReputationSystem use the same positions, 17, 20 and 23,
    // with two entries in each gap. An entry added behind the first would turn the others into 21
    // and 24, in that interface's rows alone.
    EXPECT_SLOT(IHpMpContainer, SetContainer, 17);
    EXPECT_SLOT(IHpMpContainer, RequestRefill, 20);
    EXPECT_SLOT(IHpMpContainer, GetContainerPos, 23);
    EXPECT_SLOT(IReputationSystem, SetValues, 17);
    EXPECT_SLOT(IReputationSystem, GetValue, 20);
    EXPECT_SLOT(IReputationSystem, FindRecord, 23);
    // The messages module is a module: an event is raised through it.
    EXPECT_SLOT(INudgery, SendEvent, 12);
    EXPECT_SLOT(IActorModel, GetBounds, 2);
    EXPECT_SLOT(IEntityMgr, AttachEffect, 0);
    EXPECT_SLOT(ITownfolk, GetCurrentNpcId, 0);
}

}  // namespace

#include "host/IBusyDialogs.h"
#include "host/ICastControl.h"
#include "host/IGatherPoints.h"
#include "host/IInputState.h"
#include "host/IPanelGate.h"
#include "host/IStateObject.h"
#include "host/ITooltipSource.h"
#include "host/ITrickleget.h"

namespace {

// What the item cells' hooks, drawing and uses call.
TEST(Slots, HostServicesOfTheItemCells) {
    EXPECT_SLOT(IInputState, IsKeyDown, 0);
    EXPECT_SLOT(IInputState, GetButtons, 1);
    EXPECT_SLOT(IInputState, GetCursorPos, 2);
    EXPECT_SLOT(IActorMgr, GetActionKey, 11);
    EXPECT_SLOT(IActorMgr, RegisterCast, 15);
    EXPECT_SLOT(IActorMgr, CanAct, 16);
    EXPECT_SLOT(IActor, GetRoleKey, 22);
    EXPECT_SLOT(IActor, GetMode, 61);
    // The rows of IActor are spread over several tests, so one change can fail in several of them.
    // An entry added between GetRoleKey at 22 and GetAppearance at 28 moves GetAppearance,
    // GetMode, this one and the others behind, but not GetRoleKey or GetBehaviorState at 11.
    EXPECT_SLOT(IActor, GetFamilyName, 111);
    EXPECT_SLOT(IActor, CanUseKindSixteen, 154);
    EXPECT_SLOT(ISkillData, CollectRecords, 8);
    EXPECT_SLOT(ISkillData, GetReplacementSkill, 9);
    EXPECT_SLOT(ISkillData, GetPanelSkill, 20);
    EXPECT_SLOT(ISkillData, SkillOfPanelValue, 29);
    EXPECT_SLOT(ISkillData, CanUseGroup, 42);
    EXPECT_SLOT(IStateObject, SetValue, 1);
    EXPECT_SLOT(IHostItem, SetEffectHandle, 17);
    EXPECT_SLOT(IHostItem, GetEffectHandle, 18);
    EXPECT_SLOT(ICastControl, FindSkillEntry, 5);
    EXPECT_SLOT(ICastControl, GetUseMode, 7);
    EXPECT_SLOT(ICastControl, SetPendingSkill, 18);
    EXPECT_SLOT(ICastControl, SetPendingValue, 22);
    EXPECT_SLOT(IPanelGate, NoteUse, 22);
    EXPECT_SLOT(ITidings, QueryFamilyTerritory, 42);
    EXPECT_SLOT(ICharacterPanel, GetItemLevels, 1);
    EXPECT_SLOT(IItemLevels, GetPetLevel, 52);
    // The same question is asked at 17 through one interface and at 18 through the other. An
    // object must be called through the one that fits its table, or the call reaches the
    // neighbouring entry.
    EXPECT_SLOT(IDialogHost17, IsDialogOpen, 17);
    EXPECT_SLOT(IDialogHost18, IsDialogOpen, 18);
    EXPECT_SLOT(IActionLock, IsHolding, 19);
    EXPECT_SLOT(IGatherPoints, GetOwnerState, 27);
    EXPECT_SLOT(IGatherPoints, IsOwned, 28);
    EXPECT_SLOT(IUiControl, GetParent, 17);
    EXPECT_SLOT(ITooltipSource, AcceptsItem, 58);
    // IFetchwright has IsActive at 0 and IResourceCatalog has HasResource at 0, against 17 and 19
    // here, so neither can replace this interface.
    EXPECT_SLOT(ITrickleget, IsActive, 17);
    EXPECT_SLOT(ITrickleget, HasResource, 19);
    EXPECT_SLOT(IRelicry, IsBusy, 2);
    EXPECT_SLOT(ISkillObject, SetShortcutState, 18);
    EXPECT_SLOT(ITownfolk, IsBusy, 1);
}

}  // namespace

#include "IShortCutMgr.h"
#include "host/IScreenOrigin.h"
#include "host/ISkillSelector.h"
#include "host/IValueStore.h"

namespace {

// The shortcut presets' own operations, and the host operations of the
// companion modules at the positions this project gave them.
TEST(Slots, CompanionModulesAndTheirHostOperations) {
    // The five operations fill 17 to 21 without a gap. A new one placed among them would move
    // those behind it, while one placed after IsPresetApplied leaves these rows alone.
    EXPECT_SLOT(IShortCutMgr, AddPreset, 17);
    EXPECT_SLOT(IShortCutMgr, GetPreset, 18);
    EXPECT_SLOT(IShortCutMgr, RestoreBar, 19);
    EXPECT_SLOT(IShortCutMgr, ApplyPreset, 20);
    EXPECT_SLOT(IShortCutMgr, IsPresetApplied, 21);
    // This entry comes directly behind GetCoolDown at 46. Anything declared between the two moves
    // this row and leaves that one right.
    EXPECT_SLOT(ISkillData, GetSkillSelector, 47);
    EXPECT_SLOT(ISkillSelector, Select, 0);
    EXPECT_SLOT(IValueStore, GetValue, 0);
    EXPECT_SLOT(IActor, GetRoleKey, 22);
    EXPECT_SLOT(IInputState, GetCursorPos, 2);
    EXPECT_SLOT(IScreenOrigin, GetOrigin, 0);
    EXPECT_SLOT(ITidings, IsTyping, 20);
    EXPECT_SLOT(ITidings, FindItemInstance, 21);
    EXPECT_SLOT(IRelicry, GetLevel, 1);
    // The two requirements take the places right behind SetShortcutState at 18. GetValue at 28
    // lies beyond them, so an addition here would also fail the test of the item objects.
    EXPECT_SLOT(ISkillObject, GetRequirementA, 19);
    EXPECT_SLOT(ISkillObject, GetRequirementB, 20);
}

}  // namespace

#include "IEquipEmbroider.h"
#include "IEquipExchange.h"
#include "IEquipLock.h"
#include "IEquipOther.h"
#include "IEquipUpdateSkill.h"
#include "IEquipXianli.h"
#include "IStoneSplit.h"
#include "host/ICellHighlight.h"
#include "host/IItemAttrPeer.h"
#include "host/IShownDialogs.h"
#include "host/ISkillUse.h"

namespace {

// The tool workshops' interfaces and the host operations they call by position.
TEST(Slots, ToolWorkshops) {
    // IsDialogOpen is not tied to one position: it is at 18 here, at 17 in IStoneSplit and at 19
    // in IEquipXianli. A new workshop's number has to come from its own table, not from a
    // neighbour's row.
    EXPECT_SLOT(IEquipLock, IsDialogOpen, 18);
    EXPECT_SLOT(IStoneSplit, IsDialogOpen, 17);
    EXPECT_SLOT(IEquipOther, CheckItemBound, 17);
    EXPECT_SLOT(IEquipOther, AddTooltipLines, 21);
    EXPECT_SLOT(IEquipUpdateSkill, IsDialogOpen, 18);
    EXPECT_SLOT(IEquipXianli, OpenStackDialog, 18);
    EXPECT_SLOT(IEquipXianli, IsDialogOpen, 19);
    EXPECT_SLOT(ISkillUse, SetSkill, 18);
    EXPECT_SLOT(ISkillUse, SetPage, 21);
    EXPECT_SLOT(IItemAttrPeer, HasAttr, 17);
    EXPECT_SLOT(ICellHighlight, Show, 17);
    EXPECT_SLOT(IDataTable, GetRows, 5);
    EXPECT_SLOT(IActorMgr, IsPlayerUnderAttack, 10);
}

// The fashion workshops' interfaces and the host operations they call by position.
TEST(Slots, FashionWorkshops) {
    EXPECT_SLOT(IEquipEmbroider, IsDialogOpen, 17);
    EXPECT_SLOT(IEquipExchange, FindRecipe, 17);
    // The search by item has a name of its own, and with it a position of its own right behind
    // FindRecipe.
    EXPECT_SLOT(IEquipExchange, FindRecipeByItem, 18);
    EXPECT_SLOT(IEquipExchange, GetChosenTargetId, 19);
    EXPECT_SLOT(IShownDialogs, IsShown, 24);
}

}  // namespace

#include "host/IGroundClick.h"

namespace {

// The host operations the item module's Lua functions call by position.
TEST(Slots, ItemLuaFunctions) {
    // SetValue continues the run of SetLock at 28 and NoteItem at 29. An entry put after SetLock
    // would pass the first container test and fail here and in the package test.
    EXPECT_SLOT(IItemContainer, SetValue, 30);
    EXPECT_SLOT(IActor, GetStorageAccess, 70);
    EXPECT_SLOT(IGroundClick, GetEquipValue, 11);
}

}  // namespace
