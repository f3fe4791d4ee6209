// The address of the page that the main dialog's web panel shows.
#pragma once

#include "stdafx.h"

// The page "adver_default.asp" directly below the server root. The server is a setting of the
// host machine: the scheme, host and port of the environment variable KORVANE_WEB_ROOT when it
// holds an https address (a path, query or fragment after them is left out), otherwise
// kDefaultWebRoot, a reserved name that never resolves. A host with a user name, blanks or any
// character a host name cannot hold keeps the default.
extern const TCHAR kDefaultWebRoot[];
CString GetWebPanelAddress();
