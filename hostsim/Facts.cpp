/*
 * Keeps each kind of fact in its own vector and the overall order in m_order, as pairs of kind and
 * index. Each Add stores the fact and then calls Added, which notes the order and passes the
 * formatted line to the sink. Raised events stay outside that order and never reach the sink. The
 * Take methods read through one cursor per kind and remove nothing.
 */
#include "Facts.h"

#include <cstdio>

namespace hostsim {

std::string Hex(const std::string& bytes) {
    std::string out;
    char digits[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The cast stops sign extension: where char is signed, the byte ff would otherwise be
        // passed as -1 and print as ffffffff, too long for the buffer.
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        if (i) out += ' ';
        out += digits;
    }
    return out;
}

// The fact must already be in its vector, because Line reads it back by index for the sink.
void Facts::Added(Kind kind, size_t index) {
    m_order.push_back({kind, index});
    if (m_sink) m_sink(Line(m_order.back()));
}

void Facts::Add(ScriptEvent fact) {
    if (!m_keeping) return;
    m_scripts.push_back(std::move(fact));
    Added(Kind::Script, m_scripts.size() - 1);
}

void Facts::Add(Message fact) {
    if (!m_keeping) return;
    m_messages.push_back(std::move(fact));
    Added(Kind::Message, m_messages.size() - 1);
}

void Facts::Add(Request fact) {
    if (!m_keeping) return;
    m_requests.push_back(std::move(fact));
    Added(Kind::Request, m_requests.size() - 1);
}

void Facts::Add(Sound fact) {
    if (!m_keeping) return;
    m_sounds.push_back(fact);
    Added(Kind::Sound, m_sounds.size() - 1);
}

void Facts::AddLog(std::string text) {
    if (!m_keeping) return;
    m_logs.push_back(std::move(text));
    Added(Kind::Log, m_logs.size() - 1);
}

void Facts::Note(std::string text) {
    if (!m_keeping) return;
    m_notes.push_back(std::move(text));
    Added(Kind::Note, m_notes.size() - 1);
}

size_t Facts::AddRaised(RaisedEvent event) {
    // With keeping off this is one past the last event, an index that SetRaisedResult skips while
    // the vector stays that size.
    if (!m_keeping) return m_raised.size();
    m_raised.push_back(std::move(event));
    return m_raised.size() - 1;
}

void Facts::SetRaisedResult(size_t index, int result) {
    if (index < m_raised.size()) m_raised[index].result = result;
}

// A caller can note the size of Raised() before a step and pass it as the start; a start at or
// past the end gives an empty result.
std::vector<RaisedEvent> Facts::RaisedSince(size_t from, int type, int code) const {
    std::vector<RaisedEvent> out;
    for (size_t i = from; i < m_raised.size(); ++i)
        if ((type == 0 || m_raised[i].type == type) && (code == 0 || m_raised[i].code == code)) out.push_back(m_raised[i]);
    return out;
}

// Copies what lies past the cursor and moves the cursor to the end. With five facts and a cursor
// of 3 it returns the last two and sets 5; the next call returns nothing until more are added.
template <class T>
static std::vector<T> TakeFrom(const std::vector<T>& all, size_t& taken) {
    std::vector<T> out(all.begin() + static_cast<long>(taken), all.end());
    taken = all.size();
    return out;
}

std::vector<ScriptEvent> Facts::TakeScripts() { return TakeFrom(m_scripts, m_takenScripts); }
std::vector<Message> Facts::TakeMessages() { return TakeFrom(m_messages, m_takenMessages); }
std::vector<Request> Facts::TakeRequests() { return TakeFrom(m_requests, m_takenRequests); }
std::vector<Sound> Facts::TakeSounds() { return TakeFrom(m_sounds, m_takenSounds); }
std::vector<RaisedEvent> Facts::TakeRaised() { return TakeFrom(m_raised, m_takenRaised); }

std::string Facts::Line(const Entry& entry) const {
    char head[128];
    switch (entry.kind) {
    case Kind::Script: {
        const ScriptEvent& s = m_scripts[entry.index];
        // A long name is cut to fit the buffer; the arguments are appended as a string afterwards
        // and keep their full length.
        std::snprintf(head, sizeof head, "script  %d %s", s.id, s.name.empty() ? "?" : s.name.c_str());
        return std::string(head) + (s.args.empty() ? "" : " \"" + s.args + "\"");
    }
    case Kind::Message: {
        const Message& m = m_messages[entry.index];
        std::snprintf(head, sizeof head, "%-7s %d", m.kind.c_str(), m.id);
        return std::string(head) + (m.text.empty() ? "" : " \"" + m.text + "\"");
    }
    case Kind::Request: {
        const Request& r = m_requests[entry.index];
        std::string line = "request " + r.path + " msg=" + std::to_string(r.msg);
        // Negative means the request has no such value, so a function or lock of 0 is still
        // printed.
        if (r.func >= 0) line += " func=" + std::to_string(r.func);
        if (r.lock >= 0) line += " lock=" + std::to_string(r.lock);
        return line + " [" + Hex(r.bytes) + "]";
    }
    case Kind::Log: return "log     " + m_logs[entry.index];
    case Kind::Sound: {
        const Sound& s = m_sounds[entry.index];
        // Only the low 32 bits of p1 are shown, so -1 prints as 0xFFFFFFFF, while p2 is printed
        // signed and in full.
        std::snprintf(head, sizeof head, "sound   %d 0x%08llX %lld", s.code,
                      static_cast<unsigned long long>(static_cast<uint32_t>(s.p1)), static_cast<long long>(s.p2));
        return head;
    }
    case Kind::Note: return "host    " + m_notes[entry.index];
    }
    return std::string();
}

void Facts::Clear() {
    // The assignment resets everything, including the Take cursors, and turns keeping back on. The
    // sink is moved out first so that it survives; indices from AddRaised do not.
    auto sink = std::move(m_sink);
    *this = Facts();
    m_sink = std::move(sink);
}

}  // namespace hostsim
