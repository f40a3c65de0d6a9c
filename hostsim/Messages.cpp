/*
 * Records what is shown to the player and hands back answers that the owner has set in public
 * fields. Each call goes to the call log, and the messages also become facts with their text.
 * Confirmations are kept with their callback and user values until Answer runs one, so showing one
 * never calls back by itself. Item instances handed over are copied and can be found again by
 * GUID.
 */
#include "Messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace hostsim {

namespace {
// The formatted text and the arguments as values.
std::string FormatV(const char* format, va_list args, Values* values) {
    // A null format gives an empty text and leaves the values as they were.
    if (!format) return std::string();
    *values = FormatValues(format, args);
    // Text beyond 4095 characters is cut to fit the buffer with its terminator.
    char text[4096];
    int n = std::vsnprintf(text, sizeof text, format, args);
    return n < 0 ? std::string() : std::string(text);
}
}  // namespace

// A null point is recorded as position 0, 0.
int Nudgery::ShowFloatingText(int type, int reserved, int value, const ScreenPoint* point, IActor* actor, int reserved2) {
    const int x = point ? point->x : 0;
    const int y = point ? point->y : 0;
    m_calls.Add("INudgery::ShowFloatingText",
                Args(type, reserved, value, static_cast<const void*>(point), static_cast<const void*>(actor), reserved2));
    m_facts.Add(Message{"float", value, std::string(), Values{Value(type), Value(x), Value(y)}});
    return 0;
}

// Both sinks must be off: if either the facts or the call log is kept, the text is still needed.
bool Nudgery::Quiet() const { return !m_facts.Keeping() && !m_calls.Recording(); }

int Nudgery::ShowMessage(int messageId, intptr_t arg) {
    m_calls.Add("INudgery::ShowMessage", Args(messageId, arg));
    // The check comes before messageText, so the lookup is not made for a fact nobody keeps.
    if (Quiet()) return 0;
    m_facts.Add(Message{"message", messageId, messageText ? messageText(messageId) : std::string()});
    return 0;
}

int Nudgery::ShowMessageText(int channel, int messageId, const char* format, ...) {
    if (Quiet()) {  // nothing is kept, so nothing is formatted
        m_calls.Add("INudgery::ShowMessageText");
        return 0;
    }
    va_list args;
    va_start(args, format);
    Values values;
    std::string text = FormatV(format, args, &values);
    va_end(args);
    m_calls.Add("INudgery::ShowMessageText", Args(channel, messageId, text));
    m_facts.Add(Message{"text", messageId, text, std::move(values)});
    return 0;
}

// Common end of both confirmation calls, which have formatted their text already. Quiet is not
// asked here, because the record must exist for Answer even when no log is kept.
int Nudgery::Confirm(const char* op, int channel, int messageId, ConfirmCallback callback, intptr_t user1,
                     intptr_t user2, intptr_t user3, intptr_t user4, const std::string& text, Values values) {
    m_calls.Add(op, Args(channel, messageId, user1, user2, user3, user4, text));
    ConfirmRecord record;
    record.channel = channel;
    record.messageId = messageId;
    record.callback = callback;
    record.user[0] = user1;
    record.user[1] = user2;
    record.user[2] = user3;
    record.user[3] = user4;
    record.text = text;
    m_confirms.push_back(record);
    m_facts.Add(Message{"confirm", messageId, text, std::move(values)});
    return 0;
}

int Nudgery::ShowConfirm(int channel, int messageId, int, ConfirmCallback callback, intptr_t user1, intptr_t user2,
                         intptr_t user3, intptr_t user4, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Values values;
    std::string text = FormatV(format, args, &values);
    va_end(args);
    return Confirm("INudgery::ShowConfirm", channel, messageId, callback, user1, user2, user3, user4, text, std::move(values));
}

int Nudgery::ShowConfirmText(int channel, int messageId, int, ConfirmCallback callback, intptr_t user1,
                             intptr_t user2, intptr_t user3, intptr_t user4, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Values values;
    std::string text = FormatV(format, args, &values);
    va_end(args);
    return Confirm("INudgery::ShowConfirmText", channel, messageId, callback, user1, user2, user3, user4, text,
                   std::move(values));
}

bool Nudgery::Answer(size_t index, int answer) {
    if (index >= m_confirms.size() || !m_confirms[index].callback) return false;
    // Works on a copy: the callback may show another confirmation, which can grow the list and
    // move its records. The answered record stays in the list, so indexes do not shift and it can
    // be answered again.
    ConfirmRecord record = m_confirms[index];
    record.callback(answer, record.user[0], record.user[1], record.user[2], record.user[3]);
    return true;
}

int Tidings::ShowNotice(const char* text) {
    m_calls.Add("ITidings::ShowNotice", Args(text));
    m_facts.Add(Message{"notice", 0, text ? text : ""});
    return 0;
}

int Tidings::AddInfoLine(int kind, const char* text, int value) {
    m_calls.Add("ITidings::AddInfoLine", Args(kind, text, value));
    m_facts.Add(Message{"info", kind, text ? text : ""});
    return 0;
}

const unsigned char* Tidings::GetViewedPlayer() {
    m_calls.Add("ITidings::GetViewedPlayer");
    return viewedPlayer;
}

// Null texts are stored as empty strings, since a std::string cannot be built from null.
int Tidings::ShowChoiceDialog(const char* text, const char* option1, const char* option2, int tag) {
    m_calls.Add("ITidings::ShowChoiceDialog", Args(text, option1, option2, tag));
    m_choices.push_back({text ? text : "", option1 ? option1 : "", option2 ? option2 : "", tag});
    m_facts.Add(Message{"choice", tag, text ? text : ""});
    return 0;
}

const unsigned char* Tidings::SelectCharacter(int own) {
    m_calls.Add("ITidings::SelectCharacter", Args(own));
    return own ? ownCharacter : viewedCharacter;
}

int Tidings::SetRoleData(const void* data, int flag) {
    m_calls.Add("ITidings::SetRoleData", Args(data, flag));
    // Keeps the pointer, not the data behind it.
    lastRoleData = data;
    return 0;
}

void Tidings::TakeItemInstance(const unsigned char* instance) {
    int32_t id = 0;
    // The id lies at byte 10, which is not aligned for a 32-bit integer, so it is copied out and
    // not read through a cast pointer. A null instance is logged with id 0 and then ignored.
    if (instance) std::memcpy(&id, instance + 10, sizeof id);
    m_calls.Add("ITidings::TakeItemInstance", Args(id));
    if (!instance) return;
    uint64_t guid = 0;
    std::memcpy(&guid, instance, sizeof guid);
    // The first eight bytes are the key. A new GUID creates an entry and a known one is
    // overwritten in place; the caller must provide all 299 bytes.
    std::array<unsigned char, 299>& kept = m_instances[guid];
    std::memcpy(kept.data(), instance, kept.size());
}

const unsigned char* Tidings::FindItemInstance(uint32_t guidLo, uint32_t guidHi) {
    m_calls.Add("ITidings::FindItemInstance", Args(guidLo, guidHi));
    // The halves are joined with the high one on top: low 5 and high 1 give 4294967301. The
    // pointer answered stays valid when other instances are added, but its bytes change when the
    // same GUID is handed over again.
    auto it = m_instances.find((static_cast<uint64_t>(guidHi) << 32) | guidLo);
    return it == m_instances.end() ? nullptr : it->second.data();
}

int Tidings::QueryFamilyTerritory(const char* familyName, int kind, int* flag) {
    m_calls.Add("ITidings::QueryFamilyTerritory", Args(familyName, kind));
    auto f = territoryFlags.find(kind);
    // The flag and the answer are looked up apart, so a kind may have one without the other;
    // whichever is missing counts as 0.
    if (flag) *flag = f == territoryFlags.end() ? 0 : f->second;
    auto it = territoryAnswers.find(kind);
    return it == territoryAnswers.end() ? 0 : it->second;
}

}  // namespace hostsim
