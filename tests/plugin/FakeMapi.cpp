// Entry points of a mail library, so a test can see whether it was loaded.
#define ENTRY(name) extern "C" __attribute__((visibility("default"))) int name() { return 0; }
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
