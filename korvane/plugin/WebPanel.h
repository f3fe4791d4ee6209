// The address of the page that the main dialog's web panel shows.
#pragma once

#include "stdafx.h"

// The page "adver_default.asp" directly below the server root. The root is a setting of the
// host machine: the environment variable KORVANE_WEB_ROOT when it holds an https address,
// otherwise kDefaultWebRoot, a reserved name that never resolves. A slash is put between
// root and page when the root lacks one.
extern const TCHAR kDefaultWebRoot[];
CString GetWebPanelAddress();
