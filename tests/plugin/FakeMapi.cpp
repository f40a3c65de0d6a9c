// Entry points of a mail library, so a test can see whether it was loaded.
#include "Exports.h"

#define ENTRY(name) MODULE_EXPORT int name() { return 0; }
ENTRY(MAPILogon)
ENTRY(MAPISendMail)
ENTRY(MAPISendDocuments)
ENTRY(MAPIFindNext)
ENTRY(MAPIReadMail)
ENTRY(MAPIResolveName)
ENTRY(MAPIAddress)
ENTRY(MAPILogoff)
ENTRY(MAPIFreeBuffer)
ENTRY(MAPIDetails)
ENTRY(MAPISaveMail)
