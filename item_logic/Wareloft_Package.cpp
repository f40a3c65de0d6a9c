// The package protocol: requests about containers to the server. Nothing is
// sent until it is built here.
#include "Wareloft.h"

int CWareloft::ToServerContainer(int) { return -1; }
int CWareloft::SendPackageNotify(int) { return 0; }
