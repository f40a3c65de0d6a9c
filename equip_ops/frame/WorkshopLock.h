// The account lock's permission for an operation of one lock type.
//
// The module asks (AskLockPermission); the lock asks every listener whose
// operation is pending (LOCK_QUERY) and, once the player's lock allows it,
// grants it (LOCK_GRANTED). A grant starts the operation only when this
// module asked for it and has not been granted since.
#pragma once

struct Event;
class IVaultkey;

class LockPermission {
public:
    explicit LockPermission(int lockType) : m_lockType(lockType) {}

    void Ask(IVaultkey* lock);
    // LOCK_QUERY: 1 when the pending operation is of this lock type.
    int OnQuery(const Event* e) const;
    // LOCK_GRANTED: true once per ask, for this lock type.
    bool OnGranted(const Event* e);
    bool Asked() const { return m_asked; }
    int LockType() const { return m_lockType; }

private:
    int m_lockType;
    bool m_asked = false;
};
