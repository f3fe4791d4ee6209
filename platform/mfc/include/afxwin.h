// The MFC stand-in's windows: CWnd, CDialog, controls, message maps, data exchange.
#pragma once

#include "afx.h"
#include "afxctrls.h"
#include "afxdialog.h"
#include "afxwnd.h"
#include "atltypes.h"
