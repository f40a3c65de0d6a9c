// The network side of the stand-in: the client network sender, the network
// engine and the account safety lock all end in the simulated server, which
// keeps every request byte for byte and delivers the replies a test or
// scenario gives it through the host's receive buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CallLog.h"
#include "Facts.h"
#include "host/HostLimits.h"
#include "host/INetSender.h"
#include "host/IVaultkey.h"
#include "host/IWirecore.h"

namespace hostsim {

// How long the payload of a message is: the size of its fixed layout when a
// layout is known for its id (or for its id and first byte), otherwise, for
// a payload in the send buffer, up to its last non-zero byte.
class PayloadSizes {
public:
    void Set(int messageId, size_t size) { m_bySize[messageId] = size; }
    void SetForOperation(int messageId, uint8_t operation, size_t size) { m_byOperation[{messageId, operation}] = size; }
    // A layout picked by a further byte of the operation's layout (the use
    // request's mode, the relay's inner message): `formAt` lies inside the
    // operation's own layout, which the payload holds.
    void SetForForm(int messageId, uint8_t operation, size_t formAt, uint8_t form, size_t size) {
        m_byForm.push_back({messageId, operation, formAt, form, size});
    }
    // The size known for the message, or 0.
    size_t Known(int messageId, const unsigned char* payload) const;

private:
    std::map<int, size_t> m_bySize;
    std::map<std::pair<int, uint8_t>, size_t> m_byOperation;
    struct Form {
        int messageId;
        uint8_t operation;
        size_t at;
        uint8_t form;
        size_t size;
    };
    std::vector<Form> m_byForm;
};

class Server {
public:
    Server(CallLog& calls, Facts& facts);
    ~Server();

    // Copies the payload of a request as the host sees it and keeps it.
    void Keep(Request request) { m_facts.Add(std::move(request)); }
    // The bytes of a payload: `known` bytes when a size is known, else the
    // trimmed send-buffer contents; payloads outside the send buffer of an
    // unknown size are kept as their first byte.
    std::string Capture(int messageId, const void* payload) const;

    PayloadSizes& sizes() { return m_sizes; }
    unsigned char* SendBuffer() { return m_sendBuffer.get(); }
    // The receive buffer with `body` in it (cut to its capacity), the rest zero.
    const unsigned char* Receive(const std::string& body);
    // The bytes from `p` to the end of the receive or send buffer it lies in, or 0.
    size_t RoomAt(const void* p) const;

private:
    CallLog& m_calls;
    Facts& m_facts;
    PayloadSizes m_sizes;
    std::unique_ptr<unsigned char[]> m_sendBuffer;
    std::unique_ptr<unsigned char[]> m_receiveBuffer;
    size_t m_bodyEnd = 0;  // the end of the last body put in the receive buffer
};

class NetSender : public INetSender {
public:
    NetSender(CallLog& calls, Server& server) : m_calls(calls), m_server(server) {}
    int Send(int messageType, int limit, int reserved1, int reserved2) override;
    int SetOption(int reserved, int flag, int mode) override;
    int Notify(int reserved) override;
    unsigned char* GetSendBuffer() override;
    const char* GetProfessionName(int profession) override;

    std::function<const char*(int)> professionName;

private:
    CallLog& m_calls;
    Server& m_server;
};

class Wirecore : public IWirecore {
public:
    Wirecore(CallLog& calls, Server& server) : m_calls(calls), m_server(server) {}
    int SendMessage(int reserved, int messageType, const void* payload, int limit, int seconds,
                    int microseconds) override;

private:
    CallLog& m_calls;
    Server& m_server;
};

enum class LockMode { Grant, Refuse, Hold };

class Vaultkey : public IVaultkey {
public:
    // `raise` raises an event on the host's bus (EVT_LOCK answers).
    Vaultkey(CallLog& calls, Server& server, std::function<int(int code, intptr_t p1, intptr_t p2)> raise)
        : m_calls(calls), m_server(server), m_raise(std::move(raise)) {}

    // Grant: a permission request is answered at once with EVT_LOCK code 2
    // then code 4; a guarded request is sent at once. Refuse: nothing is sent
    // or answered. Hold: the request waits until GrantPending, keeping the
    // buffer it was given and reading it only then, as the host's lock does.
    int SendGuarded(int lockType, int messageType, const void* buffer, int flag, int value, int last) override;

    void SetMode(LockMode mode) { m_mode = mode; }
    LockMode Mode() const { return m_mode; }
    // Grants every held request in order; returns how many.
    int GrantPending();
    size_t PendingCount() const { return m_pending.size(); }

private:
    void Grant(const Request& request);

    CallLog& m_calls;
    Server& m_server;
    std::function<int(int, intptr_t, intptr_t)> m_raise;
    // A held request and the buffer it is read from when it is granted.
    struct Held {
        Request request;
        const void* buffer = nullptr;
    };

    LockMode m_mode = LockMode::Grant;
    std::vector<Held> m_pending;
};

}  // namespace hostsim
