// The host's editor: the command line, prompts for points and keywords, selection sets, host
// commands run from code, the alert box and the main frame window.
//
// Prompts take their answers from the host (a script or the terminal): a point "x,y[,z]",
// Enter (RTNONE), or Esc (RTCAN). The end of the input while a prompt waits is Esc.
//
//   ads_point pt;
//   if (acedGetPoint(nullptr, ACRX_T("\nPick a point: "), pt) == RTNORM) ...
//   ads_name ss;
//   if (acedSSGet(ACRX_T("C"), p1, p2, nullptr, ss) == RTNORM) { ...; acedSSFree(ss); }
#pragma once

#include <cstddef>

#include "acadstrc.h"
#include "adsdef.h"

class CWnd;

// Prints on the command line, formatted as the platform's wide printf ("%s" takes a wide text).
int acutPrintf(const ACHAR* format, ...);
// Shows the alert box; the host prints "[alert] <text>" on its output and goes on.
int acedAlert(const ACHAR* string);
// Shows the host's command prompt again, for after output that interrupted it.
void acedPostCommandPrompt();
// The host's main frame window: the parent of the applications' modeless windows. Null
// before the host made it.
CWnd* acedGetAcadFrame();

// Keywords and input bits for the next prompt only: kwl is the keyword list ("No Yes"); a
// keyword can be answered by a prefix of it that is at least as long as its leading capitals.
#define RSG_NONULL 0x0001
#define RSG_NOZERO 0x0002
#define RSG_NONEG 0x0004
#define RSG_NOLIM 0x0008
#define RSG_GETZ 0x0010
#define RSG_DASH 0x0020
#define RSG_2D 0x0040
#define RSG_OTHER 0x0080
int acedInitGet(int val, const ACHAR* kwl);

// Asks for a point. RTNORM with the point; RTNONE for Enter; RTCAN for Esc or the end of the
// input; RTKWORD when a keyword set by acedInitGet was answered (acedGetInput gives it). A point
// that does not parse prints "Invalid point." and asks again. `pt` (a base point) may be null.
int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result);
// Asks for one of the keywords of the last acedInitGet. RTNORM with the whole keyword in
// `result` (at most bufsize - 1 characters, always terminated); RTNONE for Enter (result
// untouched); RTCAN for Esc or the end of the input. Any other answer prints "Invalid option
// keyword." and asks again.
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufsize);
template <size_t N>
inline int acedGetKword(const ACHAR* prompt, ACHAR (&result)[N]) {
  return acedGetKword(prompt, result, N);
}
// The keyword answered to the last prompt that returned RTKWORD.
int acedGetInput(ACHAR* result, size_t bufsize);

// Selection sets. acedSSGet with str null asks "Select objects: " and reads selection lines
// until a blank line; with "C" (crossing) or "W" (window) it selects by the two corners pt1 and
// pt2 (ads_point) at once; with "X" all of model space. The set lists entities in drawing order.
// RTNORM with a set; RTERROR when nothing was selected (no set is made); RTCAN for Esc.
// Filters are not supported: a non-null filter gives RTERROR.
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const struct resbuf* filter,
              ads_name ss);
int acedSSLength(const ads_name sname, Adesk::Int32* len);
// The entity name of member i; RTERROR for an index outside the set or an unknown set.
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
int acedSSFree(const ads_name sname);

// Runs a host command with its arguments: (type, value) pairs ended by 0 (or RTNONE). Types:
// RTSTR with a const ACHAR*. The host knows "_.UNDO" (also "UNDO", "_UNDO", ".UNDO") with the
// options "GROUP"/"BEGIN" and "END"; everything appended to a drawing between them is taken
// back by one UNDO. RTNORM, or RTERROR (with a message) for anything else.
int acedCommandS(int rtype, ...);

// Sent by the host to a modeless window it owns, asking whether it keeps the input focus;
// TRUE keeps it.
#ifndef WM_ACAD_KEEPFOCUS
#define WM_ACAD_KEEPFOCUS (WM_USER + 0x6D01)
#endif
