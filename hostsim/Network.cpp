/*
 * Captures the requests a client sends and holds the buffers they travel through. The three send
 * paths each build a request, copy its bytes with Capture and hand it to the server to keep.
 * Guarded requests first pass a lock mode that grants, refuses or holds them; held ones wait for
 * GrantPending. The send and receive buffers belong to the server and are reused from one message
 * to the next.
 */
#include "Network.h"

#include <cstring>

#include "Events.h"

namespace hostsim {

// Tries the most specific size first: operation and form byte, then operation, then message
// number; 0 means unknown. The first payload byte is the operation.
size_t PayloadSizes::Known(int messageId, const unsigned char* payload) const {
    if (payload) {
        auto op = m_byOperation.find({messageId, payload[0]});
        for (const Form& form : m_byForm)
            if (form.messageId == messageId && form.operation == payload[0] &&
                (op == m_byOperation.end() || form.at < op->second) && payload[form.at] == form.form)
                return form.size;
        if (op != m_byOperation.end()) return op->second;
    }
    auto it = m_bySize.find(messageId);
    return it == m_bySize.end() ? 0 : it->second;
}

// Both buffers start zeroed, which Capture's trimming and Receive's partial clearing depend on.
Server::Server(CallLog& calls, Facts& facts)
    : m_calls(calls), m_facts(facts), m_sendBuffer(new unsigned char[SEND_BUFFER_SIZE]()),
      m_receiveBuffer(new unsigned char[RECEIVE_BUFFER_SIZE]()) {}

Server::~Server() = default;

std::string Server::Capture(int messageId, const void* payload) const {
    if (!payload) return std::string();
    const unsigned char* bytes = static_cast<const unsigned char*>(payload);
    size_t known = m_sizes.Known(messageId, bytes);
    const unsigned char* send = m_sendBuffer.get();
    bool inSendBuffer = bytes >= send && bytes < send + SEND_BUFFER_SIZE;
    if (known) {
        // A known size may reach past the end of the send buffer when the payload starts late in
        // it, so it is cut to what is left.
        if (inSendBuffer) known = std::min(known, static_cast<size_t>(send + SEND_BUFFER_SIZE - bytes));
        return std::string(reinterpret_cast<const char*>(bytes), known);
    }
    // Without a known size nothing tells how far foreign memory extends, so one byte is taken.
    if (!inSendBuffer) return std::string(reinterpret_cast<const char*>(bytes), 1);
    size_t room = static_cast<size_t>(send + SEND_BUFFER_SIZE - bytes);
    // In the send buffer an unknown length is found by dropping trailing zeros: 5, 0, 7, 0, 0
    // gives three bytes. Zeros that end the real message are dropped too, and one byte always
    // remains.
    size_t length = room;
    while (length > 1 && bytes[length - 1] == 0) --length;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

const unsigned char* Server::Receive(const std::string& body) {
    const size_t size = std::min(body.size(), RECEIVE_BUFFER_SIZE);
    std::memcpy(m_receiveBuffer.get(), body.data(), size);
    // Past the last body the buffer is still zero: only what that body
    // covered beyond this one is cleared.
    if (m_bodyEnd > size) std::memset(m_receiveBuffer.get() + size, 0, m_bodyEnd - size);
    m_bodyEnd = size;
    return m_receiveBuffer.get();
}

size_t Server::RoomAt(const void* p) const {
    // Addresses are compared as integers because the pointer may belong to neither buffer; then
    // the answer is 0.
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    const struct {
        const unsigned char* start;
        size_t size;
    } buffers[] = {{m_receiveBuffer.get(), RECEIVE_BUFFER_SIZE}, {m_sendBuffer.get(), SEND_BUFFER_SIZE}};
    for (const auto& buffer : buffers) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(buffer.start);
        if (at >= start && at - start < buffer.size) return buffer.size - (at - start);
    }
    return 0;
}

int NetSender::Send(int messageType, int limit, int reserved1, int reserved2) {
    m_calls.Add("INetSender::Send", Args(messageType, limit, reserved1, reserved2));
    Request request;
    request.path = "net";
    request.msg = messageType;
    // The bytes must be copied before the buffer is zeroed below.
    request.bytes = m_server.Capture(messageType, m_server.SendBuffer());
    m_server.Keep(std::move(request));
    // The next request starts from a clean buffer, so no stale bytes travel.
    std::memset(m_server.SendBuffer(), 0, SEND_BUFFER_SIZE);
    return 0;
}

int NetSender::SetOption(int reserved, int flag, int mode) {
    m_calls.Add("INetSender::SetOption", Args(reserved, flag, mode));
    return 0;
}

int NetSender::Notify(int reserved) {
    m_calls.Add("INetSender::Notify", Args(reserved));
    return 0;
}

unsigned char* NetSender::GetSendBuffer() {
    m_calls.Add("INetSender::GetSendBuffer");
    return m_server.SendBuffer();
}

const char* NetSender::GetProfessionName(int profession) {
    m_calls.Add("INetSender::GetProfessionName", Args(profession));
    return professionName ? professionName(profession) : "";
}

int Wirecore::SendMessage(int reserved, int messageType, const void* payload, int limit, int seconds,
                          int microseconds) {
    m_calls.Add("IWirecore::SendMessage", Args(reserved, messageType, limit, seconds, microseconds));
    Request request;
    request.path = "timed";
    request.msg = messageType;
    // The payload is the caller's own pointer, and unlike Send this leaves the send buffer as it
    // is.
    request.bytes = m_server.Capture(messageType, payload);
    m_server.Keep(std::move(request));
    return 0;
}

int Vaultkey::SendGuarded(int lockType, int messageType, const void* buffer, int flag, int value, int last) {
    m_calls.Add("IVaultkey::SendGuarded", Args(lockType, messageType, flag, value, last));
    Request request;
    request.path = "guarded";
    request.msg = messageType;
    request.lock = lockType;
    request.value = value;
    switch (m_mode) {
    case LockMode::Grant:
        if (messageType != 0 && buffer) request.bytes = m_server.Capture(messageType, buffer);
        Grant(request);
        break;
    // A refused request is dropped, yet the caller still gets 0; only the call log shows it.
    case LockMode::Refuse: break;
    // Only the buffer's address is held, so the buffer must stay valid until GrantPending reads
    // it.
    case LockMode::Hold: m_pending.push_back({std::move(request), buffer}); break;
    }
    return 0;
}

void Vaultkey::Grant(const Request& request) {
    if (request.msg == 0) {
        // Only permission was asked: the lock asks whose operation it is, then grants it.
        m_raise(LOCK_QUERY, request.lock, request.value);
        m_raise(LOCK_GRANTED, request.lock, 0);
    } else {
        m_server.Keep(request);
    }
}

int Vaultkey::GrantPending() {
    std::vector<Held> pending;
    // The list is taken out first, so requests held by callbacks during the loop go into a fresh
    // list and wait for the next call.
    pending.swap(m_pending);
    for (Held& held : pending) {
        // The buffer is read now, when the operation is allowed.
        if (held.request.msg != 0 && held.buffer) held.request.bytes = m_server.Capture(held.request.msg, held.buffer);
        Grant(held.request);
    }
    return static_cast<int>(pending.size());
}

}  // namespace hostsim
