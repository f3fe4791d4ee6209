// Result-buffer chains and the C-level database functions: building and releasing chains,
// entity names, the named-object dictionary and dictionary entries as entity-data lists.
#pragma once

#include "adsdef.h"
#include "dbid.h"

// The value type that a DXF group code carries in a result buffer: RTSTR, RTREAL, RTSHORT,
// RTLONG, RTINT64, RT3DPOINT, RTENAME (object references 330..369, -1..-4) or RTNONE.
int acutGroupCodeValueType(int groupCode);

// A new buffer of the given type with a zero value (null text) and no successor; null when the
// heap refuses.
struct resbuf* acutNewRb(int type);
// Frees a whole chain, texts included. Null is allowed.
int acutRelRb(struct resbuf* rb);
// Builds a chain from (type, value) pairs ended by 0 or RTNONE. Values by type: RTSTR and text
// group codes a const ACHAR*; RTREAL and real codes a double; RTSHORT, short codes and RTLONG an
// int; RT3DPOINT, RTPOINT and point codes an ads_point; RTENAME and reference codes an ads_name;
// RTLB, RTLE, RTDOTE, RTT, RTNIL nothing. Returns null when the heap refuses or a type is unknown.
struct resbuf* acutBuildList(int rtype, ...);
// A copy of a text on the host heap (free with acutDelString); null when the heap refuses.
ACHAR* acutNewString(const ACHAR* text);
void acutDelString(ACHAR*& text);

// Entity names and object ids.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id);
// The named-object dictionary of the working database; RTNORM, or RTERROR without one.
int acdbNamedObjDict(ads_name result);
// The entry `sym` of the dictionary `dict` as an entity-data list, or null when there is none.
// An xrecord's list is (-1 . name) (0 . "XRECORD") (5 . handle) (102 . "{ACAD_REACTORS")
// (330 . owner) (102 . "}") (330 . owner) (100 . "AcDbXrecord") (280 . 1) and then its data
// items. `setnext` is accepted and has no effect: nothing iterates dictionaries here.
struct resbuf* acdbDictSearch(const ads_name dict, const ACHAR* sym, int setnext);
// The entity-data list of any object (the same form as above for xrecords).
struct resbuf* acdbEntGet(const ads_name ent);
