// The facts a run produces, in the order they happened: script events,
// messages and notices, requests to the server, soft asserts and sound cues.
// Tests read them by kind; the runner prints each one as it happens. Beside
// them, the events the modules raise (RaisedEvent), which the transcript does
// not show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Value.h"

namespace hostsim {

struct ScriptEvent {
    int id = 0;
    std::string name;  // the script-event name, "" for an id the table lacks
    std::string args;  // the formatted arguments (GBK)
    Values values{};   // the arguments as values, as the format took them (texts GBK)
};

struct Message {
    std::string kind;  // "message", "text", "notice", "confirm", "float", "info", "choice", "box"
    int id = 0;        // the message number (0 where the kind has none)
    std::string text;  // the formatted text (GBK), "" when the host's own text is meant
    Values values{};   // the arguments of a formatted text, as values
};

// An event a module raised: through the registry (IModule::SendEvent and the
// other bus forwarders) or to one module (IModule::SendEventTo).
struct RaisedEvent {
    int sender = 0;   // the module id
    int target = -1;  // the module it was sent to, -1 for the bus
    int type = 0;
    int code = 0;
    int count = 4;    // parameters: 4, or 5 for the five-parameter forwarders
    intptr_t params[5] = {0, 0, 0, 0, 0};
    // The bytes of the records that parameters point at (by parameter
    // number, 1 to 5), copied when the event was raised.
    std::map<int, std::string> records;
    int result = 0;   // the dispatch result
};

struct Request {
    std::string path;  // "net", "guarded", "request" or "timed"
    int msg = 0;       // message id
    int func = -1;     // function id of a workshop request, else -1
    int lock = -1;     // lock type of a guarded request, else -1
    int value = 0;     // the fifth value of a guarded request
    std::string bytes; // the payload
};

struct Sound {
    int code = 0;       // SOUND_ITEM or SOUND_NAMED
    intptr_t p1 = 0;
    intptr_t p2 = 0;
};

class Facts {
public:
    enum class Kind { Script, Message, Request, Log, Sound, Note };
    struct Entry {
        Kind kind;
        size_t index;  // into the vector of that kind
    };

    void Add(ScriptEvent fact);
    void Add(Message fact);
    void Add(Request fact);
    void Add(Sound fact);
    void AddLog(std::string text);
    // A line of the stand-in's own (a box answered, a lock granted).
    void Note(std::string text);
    // A module event (not a line of the transcript); its index.
    size_t AddRaised(RaisedEvent event);
    void SetRaisedResult(size_t index, int result);

    const std::vector<ScriptEvent>& Scripts() const { return m_scripts; }
    const std::vector<Message>& Messages() const { return m_messages; }
    const std::vector<Request>& Requests() const { return m_requests; }
    const std::vector<Sound>& Sounds() const { return m_sounds; }
    const std::vector<std::string>& Logs() const { return m_logs; }
    const std::vector<Entry>& Order() const { return m_order; }
    const std::vector<RaisedEvent>& Raised() const { return m_raised; }
    // The module events from index `from` on, of a type and code (0 for any).
    std::vector<RaisedEvent> RaisedSince(size_t from, int type = 0, int code = 0) const;

    // What was added of one kind since the last call for that kind.
    std::vector<ScriptEvent> TakeScripts();
    std::vector<Message> TakeMessages();
    std::vector<Request> TakeRequests();
    std::vector<Sound> TakeSounds();
    std::vector<RaisedEvent> TakeRaised();

    // One line for a fact, as the runner prints it (texts still GBK).
    std::string Line(const Entry& entry) const;
    // Called with every new fact's line.
    void SetSink(std::function<void(const std::string& line)> sink) { m_sink = std::move(sink); }

    void Clear();

    // Whether facts are kept (the default). A benchmark turns it off: the
    // stand-in then keeps nothing of what the modules did.
    void SetKeeping(bool keep) { m_keeping = keep; }
    bool Keeping() const { return m_keeping; }

private:
    void Added(Kind kind, size_t index);

    std::vector<ScriptEvent> m_scripts;
    std::vector<Message> m_messages;
    std::vector<Request> m_requests;
    std::vector<Sound> m_sounds;
    std::vector<std::string> m_logs;
    std::vector<std::string> m_notes;
    std::vector<Entry> m_order;
    std::vector<RaisedEvent> m_raised;
    size_t m_takenScripts = 0;
    size_t m_takenMessages = 0;
    size_t m_takenRequests = 0;
    size_t m_takenSounds = 0;
    size_t m_takenRaised = 0;
    std::function<void(const std::string&)> m_sink;
    bool m_keeping = true;
};

// "01 ff 0a" for the bytes.
std::string Hex(const std::string& bytes);

}  // namespace hostsim
