// Binding a module's peers at module start, from one table of rows.
//
// A row names where a found peer is kept (a member of the module or of one
// of its bases, or an entry of a library-wide table), the key it is found
// under, the registry it lives in (the host's, or a sub-registry of it),
// whether the registry answers it "back 4", and what a miss reports:
//
//   nothing (the default),
//   Own()      a soft assert of its own, naming the row's line, right after
//              the lookup,
//   InGroup(g) one soft assert for group g, where the table's GroupReport(g)
//              row stands (a report row names its own line).
//
// Rows are bound in table order, so the table is also the order of the
// lookups and of the asserts. A module writes its table once:
//
//   using Peers = TPeerTable<CName>;
//   static constexpr Peers::Row kRows[] = {
//       Peers::Peer<&CName::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
//       Peers::Peer<&CName::m_clock>(STORED_NAME(HOSTKEY_TICK_CLOCK)).Back4().InGroup(1),
//       Peers::GroupReport(1),
//       Peers::Peer<&CName::m_lock>(PLAIN_NAME(HOSTKEY_VAULTKEY)).Own(),
//   };
//   BindPeers(*this, Host(), kSource, kRows);
//
// The module goes on with whatever was found; every later use tests its peer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <span>
#include <type_traits>

#include "kernel.h"

enum class PeerMiss : uint8_t {
    Quiet,  // nothing is reported
    Own,    // a soft assert of its own at the row's line
    Group,  // one soft assert for the row's group, at the group's report row
};

namespace peer_binding {

template <class M>
struct MemberOf;
template <class C, class I>
struct MemberOf<I* C::*> {
    using Class = C;
    using Interface = I;
};

// The found view as the interface kept: a module of a plug-in library is
// its interface's IModule base; a host service answers as the interface
// itself, or "back 4", one pointer after it.
template <class I>
I* AsInterface(IModule* found, bool back4) {
    if (!found) return nullptr;
    if (back4) return FromBack4View<I>(found);
    if constexpr (std::is_base_of_v<IModule, I>)
        return static_cast<I*>(found);
    else
        return reinterpret_cast<I*>(found);
}

template <class Owner, auto Member>
void IntoOwner(Owner& owner, IModule* found, bool back4) {
    using Traits = MemberOf<decltype(Member)>;
    static_assert(std::is_base_of_v<typename Traits::Class, Owner>, "the peer is kept in the module or one of its bases");
    owner.*Member = AsInterface<typename Traits::Interface>(found, back4);
}

template <class Owner, auto* Object, auto Member>
void IntoObject(Owner&, IModule* found, bool back4) {
    (*Object).*Member = AsInterface<typename MemberOf<decltype(Member)>::Interface>(found, back4);
}

// What the walk needs of a row, whoever owns the peers.
struct RowFacts {
    RowName key;
    RowName registry;  // no text: the host's registry
    bool back4;
    PeerMiss miss;
    int group;
    int line;
};

// The part of the walk that does not depend on the owner: lookups and reports.
class Walk {
public:
    Walk(IModuleHost* host, const char* source) : m_host(host), m_source(source) {}
    // The view the row's registry answers for its key, or null.
    IModule* Find(const RowFacts& row) const;
    // A row whose peer is missing: its own assert, or its group marked.
    void Missed(const RowFacts& row);
    // A group's report row: one assert when a row of the group missed since
    // the group's last report.
    void Report(const RowFacts& row);

private:
    IModuleHost* m_host;
    const char* m_source;
    uint32_t m_missingGroups = 0;
};

}  // namespace peer_binding

template <class Owner>
struct TPeerRow {
    using Assign = void (*)(Owner& owner, IModule* found, bool back4);

    Assign assign = nullptr;  // null: the report row of a group
    peer_binding::RowFacts facts{};

    // The registry answers the peer one pointer after its interface.
    constexpr TPeerRow Back4() const {
        TPeerRow row = *this;
        row.facts.back4 = true;
        return row;
    }
    // The peer lives in the sub-registry of the host's registry under `registry`.
    constexpr TPeerRow Inside(RowName registry) const {
        TPeerRow row = *this;
        row.facts.registry = registry;
        return row;
    }
    // A miss is reported by a soft assert of its own.
    constexpr TPeerRow Own() const {
        TPeerRow row = *this;
        row.facts.miss = PeerMiss::Own;
        return row;
    }
    // A miss is reported once for group `group` (0 to 31), at its report row.
    constexpr TPeerRow InGroup(int group) const {
        TPeerRow row = *this;
        row.facts.miss = PeerMiss::Group;
        row.facts.group = group;
        return row;
    }
};

// The rows of one module class.
template <class Owner>
struct TPeerTable {
    using Row = TPeerRow<Owner>;

    // A peer kept in a member of the module (or of one of its bases).
    template <auto Member>
    static constexpr Row Peer(RowName key, std::source_location where = std::source_location::current()) {
        return Row{&peer_binding::IntoOwner<Owner, Member>, Facts(key, where)};
    }
    // A peer kept in an entry of a library-wide table.
    template <auto* Object, auto Member>
    static constexpr Row Shared(RowName key, std::source_location where = std::source_location::current()) {
        return Row{&peer_binding::IntoObject<Owner, Object, Member>, Facts(key, where)};
    }
    // Where group `group`'s one soft assert is made.
    static constexpr Row GroupReport(int group, std::source_location where = std::source_location::current()) {
        Row row{nullptr, Facts(RowName{}, where)};
        row.facts.miss = PeerMiss::Group;
        row.facts.group = group;
        return row;
    }

private:
    static constexpr peer_binding::RowFacts Facts(RowName key, const std::source_location& where) {
        return peer_binding::RowFacts{key, RowName{}, false, PeerMiss::Quiet, 0, static_cast<int>(where.line())};
    }
};

// Binds the rows in order: each found peer (or null) goes where its row
// keeps it, and misses are reported as the rows say, naming `source`.
template <class Owner>
void BindPeers(Owner& owner, IModuleHost* host, const char* source, std::span<const TPeerRow<Owner>> rows) {
    peer_binding::Walk walk(host, source);
    for (const TPeerRow<Owner>& row : rows) {
        if (!row.assign) {
            walk.Report(row.facts);
            continue;
        }
        IModule* found = walk.Find(row.facts);
        row.assign(owner, found, row.facts.back4);
        if (!found) walk.Missed(row.facts);
    }
}

template <class Owner, size_t N>
void BindPeers(Owner& owner, IModuleHost* host, const char* source, const TPeerRow<Owner> (&rows)[N]) {
    BindPeers(owner, host, source, std::span<const TPeerRow<Owner>>(rows, N));
}
