/*
 * Passes table rows to the UI under one module id, which must be the same again at unregistering;
 * without a UI all three functions do nothing.
 */
#include "UiRegistration.h"

void RegisterHooks(IVistapane* ui, int moduleId, std::span<const HookRow> rows) {
    if (!ui) return;
    for (const HookRow& row : rows) ui->RegisterHook(row.kind, row.callback, moduleId, row.filter, 0, 0, row.flag);
}

void RegisterLuaFunctions(IVistapane* ui, int moduleId, std::span<const LuaRow> rows) {
    if (!ui) return;
    for (const LuaRow& row : rows) ui->RegisterLuaFunction(row.name.Plain(), row.function, moduleId);
}

void UnregisterFromUi(IVistapane* ui, int moduleId) {
    if (ui) ui->UnregisterModule(moduleId);
}
