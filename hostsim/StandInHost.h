// The stand-in host: the IModuleHost the plug-ins are created with, its
// registry and loggers, the plug-in libraries it loaded and the modules it
// made from them. Everything the modules ask is recorded in calls().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CallLog.h"
#include "IEventListener.h"
#include "IModule.h"
#include "Registry.h"
#include "Value.h"
#include "host/IChannelLogger.h"
#include "host/IModuleHost.h"
#include "host/ISourceLogger.h"

namespace hostsim {

// One line of a log as the modules wrote it, formatted and as values.
struct LogLine {
    bool source = false;  // a line of the source logger, else of the channel logger
    std::string channel;  // channel logger: the channel; source logger: empty
    int level = 0;
    std::string file;
    int line = 0;
    std::string format;
    std::string text;
    Values values;  // the format's arguments (a soft assert's: the file and line)
};

class ChannelLogger : public IChannelLogger {
public:
    void Log(const char* channel, const char* format, ...) override __attribute__((format(printf, 3, 4)));
    bool keeping = true;  // false: lines are neither formatted nor kept (a benchmark)
    std::vector<LogLine> lines;
    std::vector<LogLine>* all = nullptr;  // the host's lines of both loggers
    std::function<void(const LogLine&)> onLine;
};

class SourceLogger : public ISourceLogger {
public:
    void Log(int level, const char* file, int line, const char* format, ...) override
        __attribute__((format(printf, 5, 6)));
    bool keeping = true;  // false: lines are neither formatted nor kept (a benchmark)
    std::vector<LogLine> lines;
    std::vector<LogLine>* all = nullptr;  // the host's lines of both loggers
    std::function<void(const LogLine&)> onLine;
};


// A loaded plug-in library.
class PluginLibrary {
public:
    PluginLibrary() = default;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary() { Unload(); }

    // Loads the library; false with the loader's message in `error`.
    bool Load(const std::string& path, std::string* error);
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }
    const std::string& Path() const { return m_path; }
    // The exported factory, or null.
    ModuleFactory Factory(const std::string& name) const;

private:
    void* m_handle = nullptr;
    std::string m_path;
};

// A module the host made and numbered.
struct ModuleEntry {
    int id = -1;
    std::string name;
    std::string key;
    IModule* module = nullptr;
    IEventListener* listener = nullptr;  // reached by a run-time type cast, as the host does
    IUpdateAble* updater = nullptr;
};

class StandInHost : public IModuleHost {
public:
    StandInHost();
    ~StandInHost();
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    // IModuleHost
    IModuleRegistry* GetRegistry() override;
    int DispatchEventTo(int senderId, int targetId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3,
                        intptr_t p4, intptr_t p5) override;
    int DispatchEventTo4(int senderId, int targetId, int type, int code, intptr_t p1, intptr_t p2, intptr_t p3,
                         intptr_t p4) override;
    ISourceLogger* GetSourceLogger() override { return &m_sourceLogger; }
    IChannelLogger* GetChannelLogger() override { return &m_channelLogger; }

    CallLog& calls() { return m_calls; }
    const CallLog& calls() const { return m_calls; }
    Registry& registry() { return m_registry; }
    ChannelLogger& channelLog() { return m_channelLogger; }
    SourceLogger& sourceLog() { return m_sourceLogger; }
    // The lines of both loggers, in the order written; TakeLogs those since its last call.
    const std::vector<LogLine>& Logs() const { return m_logs; }
    std::vector<LogLine> TakeLogs();
    // Sees the events modules raise to one module (DispatchEventTo); null for none.
    void SetRaiseObserver(RaiseObserver* observer) { m_observer = observer; }
    // GetRegistry answers null while this is set (a host without a registry).
    void SetRegistryMissing(bool missing) { m_registryMissing = missing; }

    // Plug-ins and modules.
    PluginLibrary* LoadPlugin(const std::string& path, std::string* error);
    // Calls the factory with this host and its registry, numbers the module,
    // puts it under `key` (when not empty) and registers its event map.
    // Null when the factory answers null.
    IModule* CreateModule(ModuleFactory factory, const std::string& name, const std::string& key);
    const std::vector<ModuleEntry>& Modules() const { return m_modules; }
    ModuleEntry* FindEntry(int id);
    ModuleEntry* FindEntry(const std::string& name);
    // Unregisters the module's event map and lets it leave through
    // IModule::Unload, which comes back as DestroyObject.
    int UnloadModule(int id);
    // Unloads every module in reverse order of creation.
    void UnloadAll();

    // Raises an event from the host (sender 0) through the registry.
    int Raise(int type, int code, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0,
              intptr_t p5 = 0);
    // Calls IUpdateAble::Update(ms) on every ticking module, in creation order.
    void Tick(int elapsedMs);

private:
    int DestroyModule(const char* name, int id);
    int DispatchTo(int targetId, const Event& e, int count);

    CallLog m_calls;
    Registry m_registry;
    ChannelLogger m_channelLogger;
    SourceLogger m_sourceLogger;
    bool m_registryMissing = false;
    std::vector<LogLine> m_logs;
    size_t m_takenLogs = 0;
    RaiseObserver* m_observer = nullptr;
    std::vector<std::unique_ptr<PluginLibrary>> m_plugins;
    std::vector<ModuleEntry> m_modules;
    int m_nextId = 1;
    int m_serial = 0;
};

}  // namespace hostsim
