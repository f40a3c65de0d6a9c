// What the stand-in knows of the embroidery's and the exchange's host side:
// the gate of the exchange (which of the host's dialogs are shown; a test
// or scenario says which, and none is by default, as in a host where no
// such dialog is open), and the sizes of the embroidery's requests that go
// through the send buffer (the clear and cut through the account lock, the
// rubbing tool directly), so the simulated server keeps them whole and no
// more.
#pragma once

#include <set>

#include "CallLog.h"
#include "Network.h"
#include "host/IShownDialogs.h"

namespace hostsim {

class ShownDialogs : public IShownDialogs {
public:
    explicit ShownDialogs(CallLog& calls) : m_calls(calls) {}
    bool IsShown(int dialog) override {
        m_calls.Add("IShownDialogs::IsShown", Args(dialog));
        return shown.count(dialog) != 0;
    }
    std::set<int> shown;  // the dialogs shown

private:
    CallLog& m_calls;
};

void KnowEmbroideryRequests(PayloadSizes& sizes);

}  // namespace hostsim
