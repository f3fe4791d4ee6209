// The host SDK stand-in's application side: run time, commands, documents, the editor and
// the MFC extension-module helpers.
#pragma once

#include <afx.h>

#include "AcExtensionModule.h"
#include "accmd.h"
#include "acdocman.h"
#include "aced.h"
#include "rxregsvc.h"
