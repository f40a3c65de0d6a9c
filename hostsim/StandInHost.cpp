/*
 * Makes modules from plug-in factories, numbers them, carries events to them and takes them down
 * again. Creation enters a module in the module list and, where they apply, under its registry key
 * and among the listeners. An unload asks the module to leave, and its leave comes back through
 * the registry's destroyer callback, which undoes those entries. Targeted events go straight to
 * one module's listener, host events through the registry's dispatch, and both draw serials from
 * one counter.
 */
#include "StandInHost.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "PluginLoader.h"

namespace hostsim {

namespace {

std::string FormatV(const char* format, va_list args) {
    if (!format) return std::string();
    char text[4096];
    // vsnprintf answers the length the whole text would have had, so a text of 5000 characters is
    // cut to the 4095 that fit before the terminator.
    int n = std::vsnprintf(text, sizeof text, format, args);
    if (n < 0) return std::string();
    return std::string(text, std::min<size_t>(static_cast<size_t>(n), sizeof text - 1));
}

}  // namespace

void ChannelLogger::Log(const char* channel, const char* format, ...) {
    if (!keeping) return;
    va_list args;
    va_start(args, format);
    LogLine line;
    line.channel = channel ? channel : "";
    line.format = format ? format : "";
    line.values = FormatValues(format, args);
    line.text = FormatV(format, args);
    va_end(args);
    lines.push_back(std::move(line));
    // The line has been moved into the list, so the shared list and the callback read it from
    // there.
    if (all) all->push_back(lines.back());
    if (onLine) onLine(lines.back());
}

void SourceLogger::Log(int level, const char* file, int lineNumber, const char* format, ...) {
    if (!keeping) return;
    va_list args;
    va_start(args, format);
    LogLine line;
    line.source = true;
    line.level = level;
    line.file = file ? file : "";
    line.line = lineNumber;
    line.format = format ? format : "";
    line.values = FormatValues(format, args);
    line.text = FormatV(format, args);
    va_end(args);
    lines.push_back(std::move(line));
    if (all) all->push_back(lines.back());
    if (onLine) onLine(lines.back());
}

bool PluginLibrary::Load(const std::string& path, std::string* error) {
    // An earlier library is closed first. When the open then fails, the object stays unloaded but
    // Path() still names the earlier file.
    Unload();
    m_handle = loader::Open(path, error);
    if (!m_handle) return false;
    m_path = path;
    return true;
}

void PluginLibrary::Unload() {
    loader::Close(m_handle);
    m_handle = nullptr;
}

ModuleFactory PluginLibrary::Factory(const std::string& name) const {
    return reinterpret_cast<ModuleFactory>(loader::Export(m_handle, name.c_str()));
}

StandInHost::StandInHost() : m_registry(m_calls) {
    m_registry.SetModuleDestroyer([this](const char* name, int id) { return DestroyModule(name, id); });
    m_channelLogger.all = &m_logs;
    m_sourceLogger.all = &m_logs;
}

std::vector<LogLine> StandInHost::TakeLogs() {
    std::vector<LogLine> out(m_logs.begin() + static_cast<long>(std::min(m_takenLogs, m_logs.size())), m_logs.end());
    m_takenLogs = m_logs.size();
    return out;
}

StandInHost::~StandInHost() {
    // The modules' code lives in the libraries, so the modules have to leave before the libraries
    // close; the other order would call into unmapped code.
    UnloadAll();
    m_plugins.clear();
}

IModuleRegistry* StandInHost::GetRegistry() {
    m_calls.Add("IModuleHost::GetRegistry");
    return m_registryMissing ? nullptr : &m_registry;
}

int StandInHost::DispatchEventTo(int senderId, int targetId, int type, int code, intptr_t p1, intptr_t p2,
                                 intptr_t p3, intptr_t p4, intptr_t p5) {
    m_calls.Add("IModuleHost::DispatchEventTo", Args(senderId, targetId, type, code, p1, p2, p3, p4, p5));
    return DispatchTo(targetId, MakeEvent(senderId, ++m_serial, type, code, p1, p2, p3, p4, p5), 5);
}

// The token the observer gives pairs the result with its event, even when the listener raises
// further events meanwhile. The count goes to the observer only. An unknown target, or one without
// a listener, answers 0.
int StandInHost::DispatchTo(int targetId, const Event& e, int count) {
    size_t token = m_observer ? m_observer->Raised(e, targetId, count) : 0;
    ModuleEntry* target = FindEntry(targetId);
    int result = target && target->listener ? target->listener->OnEvent(&e) : 0;
    if (m_observer) m_observer->Answered(token, result);
    return result;
}

int StandInHost::DispatchEventTo4(int senderId, int targetId, int type, int code, intptr_t p1, intptr_t p2,
                                  intptr_t p3, intptr_t p4) {
    m_calls.Add("IModuleHost::DispatchEventTo4", Args(senderId, targetId, type, code, p1, p2, p3, p4));
    return DispatchTo(targetId, MakeEvent(senderId, ++m_serial, type, code, p1, p2, p3, p4, 0), 4);
}

PluginLibrary* StandInHost::LoadPlugin(const std::string& path, std::string* error) {
    auto library = std::make_unique<PluginLibrary>();
    if (!library->Load(path, error)) return nullptr;
    m_plugins.push_back(std::move(library));
    return m_plugins.back().get();
}

IModule* StandInHost::CreateModule(ModuleFactory factory, const std::string& name, const std::string& key) {
    if (!factory) return nullptr;
    IModule* module = factory(this, &m_registry, name.c_str());
    if (!module) return nullptr;
    ModuleEntry entry;
    entry.id = m_nextId++;
    entry.name = name;
    entry.key = key;
    entry.module = module;
    entry.listener = dynamic_cast<IEventListener*>(module);
    entry.updater = dynamic_cast<IUpdateAble*>(module);
    // The number, the list entry and the key are in place before the event map is registered, so a
    // lookup made from RegisterEvents already finds the module. A factory that answers null uses
    // up no number.
    module->SetId(entry.id);
    m_modules.push_back(entry);
    if (!key.empty()) m_registry.Put(key, module);
    if (entry.listener) entry.listener->RegisterEvents(&m_registry);
    return module;
}

// The pointer goes into the module vector, so it holds only until a module is created or
// destroyed.
ModuleEntry* StandInHost::FindEntry(int id) {
    for (ModuleEntry& entry : m_modules)
        if (entry.id == id) return &entry;
    return nullptr;
}

ModuleEntry* StandInHost::FindEntry(const std::string& name) {
    for (ModuleEntry& entry : m_modules)
        if (entry.name == name) return &entry;
    return nullptr;
}

int StandInHost::DestroyModule(const char* name, int id) {
    auto it = std::find_if(m_modules.begin(), m_modules.end(), [&](const ModuleEntry& entry) {
        return entry.id == id && name && entry.name == name;
    });
    if (it == m_modules.end()) return -1;
    // Copied because the erase ends the entry. Listeners and key go before Release, so the
    // registry no longer leads to the module when it is released.
    ModuleEntry entry = *it;
    m_modules.erase(it);
    m_registry.DropListeners(entry.id);
    if (!entry.key.empty()) m_registry.Remove(entry.key);
    entry.module->Release();
    return 0;
}

int StandInHost::UnloadModule(int id) {
    ModuleEntry* entry = FindEntry(id);
    if (!entry) return -1;
    if (entry->listener) entry->listener->UnregisterEvents(&m_registry);
    // Unload can come back into DestroyModule, which erases the entry, so nothing of it is read
    // after this call.
    return entry->module->Unload();
}

void StandInHost::UnloadAll() {
    while (!m_modules.empty()) {
        int id = m_modules.back().id;
        UnloadModule(id);
        // Each pass has to shorten the list or the loop would not end.
        if (FindEntry(id)) {
            // A module that did not leave through its registry is dropped here.
            ModuleEntry entry = m_modules.back();
            m_modules.pop_back();
            m_registry.DropListeners(entry.id);
            if (!entry.key.empty()) m_registry.Remove(entry.key);
        }
    }
}

int StandInHost::Raise(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4, intptr_t p5) {
    return m_registry.Dispatch(MakeEvent(0, ++m_serial, type, code, p1, p2, p3, p4, p5));
}

void StandInHost::Tick(int elapsedMs) {
    // Ids are gathered first because an Update may create or destroy modules, which would upset a
    // walk over the list. A module destroyed during the round is skipped, and one created waits
    // for the next tick.
    std::vector<int> ids;
    for (const ModuleEntry& entry : m_modules)
        if (entry.updater) ids.push_back(entry.id);
    for (int id : ids) {
        ModuleEntry* entry = FindEntry(id);
        if (entry && entry->updater) entry->updater->Update(elapsedMs);
    }
}

}  // namespace hostsim
