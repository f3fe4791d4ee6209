// The host's C-level data: reals, points, entity names and result-buffer chains, with the
// result codes of the acut/acdb/aced functions.
#pragma once

#include <cstdint>

#include "acadstrc.h"

typedef double ads_real;
typedef ads_real ads_point[3];
// An entity name: an object id packed for C callers; [0] is the id (AcDbObjectId::asOldId), [1] 0.
typedef int64_t ads_name[2];
typedef ads_real* ads_pointp;
typedef int64_t* ads_namep;

struct ads_binary {
  short clen;
  char* buf;
};

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  ACHAR* rstring;
  int32_t rlong;
  int64_t mnInt64;
  ads_name rlname;
  unsigned char ihandle[8];
  struct ads_binary rbinary;
};

struct resbuf {
  struct resbuf* rbnext;
  short restype;
  union ads_u_val resval;
};

// Result codes.
#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
#define RTINPUTTRUNCATED (-5008)

// Value type codes of a result buffer (group codes 0..1071 give DXF-typed items).
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTLONG_PTR 5030
#define RTINT64 5031
