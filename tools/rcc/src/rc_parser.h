// The statements of a resource script: DIALOG/DIALOGEX with their controls, DLGINIT,
// STRINGTABLE and LANGUAGE; ICON, BITMAP and CURSOR resources are skipped (no pictures
// here), as are the editor's TEXTINCLUDE and DESIGNINFO blocks.
//
// Controls get the styles the platform's resource compiler gives each statement (for example
// EDITTEXT: WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP), to which the script's
// own style adds bits and "NOT x" takes them away.
//
// DLGINIT in our form: one "control id, message, text" line per item, the message being
// CB_ADDSTRING (or 0x403, its number in the platform's DLGINIT data).
#pragma once

#include "rc_model.h"
#include "rc_source.h"

namespace rcc {

// Throws Error naming the file and line of the first fault.
Script Parse(const Source& source);

}  // namespace rcc
