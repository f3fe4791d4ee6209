// Result-buffer chains on the host heap: making, building from arguments and releasing them.
#include <cstdarg>
#include <cstring>
#include <string_view>

#include "acheap.h"
#include "acutads.h"

// Maps a group code to the value type it carries by fixed ranges, checked in order; negatives
// other than -1, -2, -4 and -5 and any gaps in the table (80 to 89, 150 to 159, 180 to 209 and so
// on) give RTNONE. For example, 62 passes every earlier test, then code <= 79 gives RTSHORT, and
// 1071 gives RTLONG.
int acutGroupCodeValueType(int code) {
  if (code == -1 || code == -2 || code == -5) return RTENAME;
  if (code == -4) return RTSTR;
  if (code < 0) return RTNONE;
  if (code <= 9) return RTSTR;
  if (code <= 37) return RT3DPOINT;
  if (code <= 59) return RTREAL;
  if (code <= 79) return RTSHORT;
  if (code >= 90 && code <= 99) return RTLONG;
  if (code >= 100 && code <= 109) return RTSTR;
  if (code >= 110 && code <= 139) return RT3DPOINT;
  if (code >= 140 && code <= 149) return RTREAL;
  if (code >= 160 && code <= 169) return RTINT64;
  if (code >= 170 && code <= 179) return RTSHORT;
  if (code >= 210 && code <= 239) return RT3DPOINT;
  if (code >= 270 && code <= 299) return RTSHORT;
  if (code >= 300 && code <= 329) return RTSTR;
  if (code >= 330 && code <= 369) return RTENAME;
  if (code >= 370 && code <= 389) return RTSHORT;
  if (code >= 390 && code <= 399) return RTENAME;
  if (code >= 400 && code <= 409) return RTSHORT;
  if (code >= 410 && code <= 419) return RTSTR;
  if (code >= 420 && code <= 429) return RTLONG;
  if (code >= 430 && code <= 439) return RTSTR;
  if (code >= 440 && code <= 459) return RTLONG;
  if (code >= 460 && code <= 469) return RTREAL;
  if (code >= 470 && code <= 479) return RTSTR;
  if (code == 480 || code == 481) return RTENAME;
  if (code == 999) return RTSTR;
  if (code >= 1000 && code <= 1009) return RTSTR;
  if (code >= 1010 && code <= 1039) return RT3DPOINT;
  if (code >= 1040 && code <= 1059) return RTREAL;
  if (code >= 1060 && code <= 1070) return RTSHORT;
  if (code == 1071) return RTLONG;
  return RTNONE;
}

namespace {
// The kind of value a buffer of this type holds: an RT code, or a group code's value type.
int valueKind(int type) {
  switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT:
      return RTREAL;
    case RTPOINT:
      return RTPOINT;
    case RT3DPOINT:
      return RT3DPOINT;
    case RTSHORT:
      return RTSHORT;
    case RTLONG:
      return RTLONG;
    case RTINT64:
      return RTINT64;
    case RTSTR:
      return RTSTR;
    case RTENAME:
    case RTPICKS:
      return RTENAME;
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
    case RTVOID:
    case -3:
      return RTVOID;
    default:
      // Types not named above count as group codes when they lie in -5 to 1071. A number that
      // matches one of the RT cases takes that meaning, not the group-code table's. Anything else
      // gives RTNONE, which makes acutBuildList fail.
      return type > -6 && type <= 1071 ? acutGroupCodeValueType(type) : RTNONE;
  }
}
}  // namespace

ACHAR* acutNewString(const ACHAR* text) {
  // A null text is copied as an empty string, so the result is a single terminator.
  std::u16string_view v = text ? std::u16string_view(text) : std::u16string_view();
  // One unit more than the length leaves room for the terminator written below.
  auto* copy = static_cast<ACHAR*>(acHeapAlloc(nullptr, (v.size() + 1) * sizeof(ACHAR)));
  if (!copy) return nullptr;
  std::memcpy(copy, v.data(), v.size() * sizeof(ACHAR));
  copy[v.size()] = 0;
  return copy;
}

// The pointer is taken by reference so that the caller's copy is cleared and cannot be freed a
// second time.
void acutDelString(ACHAR*& text) {
  acHeapFree(nullptr, text);
  text = nullptr;
}

resbuf* acutNewRb(int type) {
  auto* rb = static_cast<resbuf*>(acHeapAlloc(nullptr, sizeof(resbuf)));
  if (!rb) return nullptr;
  // Zeroing leaves rbnext null, so a new buffer is a chain of one, and it leaves the value empty.
  std::memset(rb, 0, sizeof *rb);
  rb->restype = static_cast<short>(type);
  return rb;
}

int acutRelRb(resbuf* rb) {
  while (rb) {
    // The link is read before the buffer is freed, because it cannot be read afterwards.
    resbuf* next = rb->rbnext;
    // Only string values own heap memory; points, names and numbers lie inside the buffer itself.
    if (valueKind(rb->restype) == RTSTR) acHeapFree(nullptr, rb->resval.rstring);
    acHeapFree(nullptr, rb);
    rb = next;
  }
  // Always reports success, even for a null chain.
  return RTNORM;
}

resbuf* acutBuildList(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  bool ok = true;
  // Each type is followed by the arguments its kind needs, and 0 or RTNONE ends the list: (RTSTR,
  // u"A", RTSHORT, 5, 0) gives two buffers.
  for (int type = rtype; type != 0 && type != RTNONE; type = va_arg(ap, int)) {
    int kind = valueKind(type);
    // A type with no known kind fails the whole list, not just that entry.
    resbuf* rb = kind == RTNONE ? nullptr : acutNewRb(type);
    if (!rb) {
      ok = false;
      break;
    }
    // Each buffer is linked before its value is read, so a failed string copy is freed with the
    // rest of the chain.
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
    switch (kind) {
      case RTREAL:
        rb->resval.rreal = va_arg(ap, double);
        break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        // RTPOINT reads two coordinates and sets z to 0; RT3DPOINT reads three.
        rb->resval.rpoint[2] = kind == RT3DPOINT ? p[2] : 0.0;
        break;
      }
      case RTSHORT:
        // Varargs promote short to int, so the value is read as an int and then narrowed.
        rb->resval.rint = static_cast<short>(va_arg(ap, int));
        break;
      case RTLONG:
        rb->resval.rlong = va_arg(ap, int32_t);
        break;
      case RTINT64:
        rb->resval.mnInt64 = va_arg(ap, int64_t);
        break;
      case RTSTR:
        rb->resval.rstring = acutNewString(va_arg(ap, const ACHAR*));
        if (!rb->resval.rstring) ok = false;
        break;
      case RTENAME: {
        const int64_t* n = va_arg(ap, const int64_t*);
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
      // Kinds such as RTLB and RTNIL carry no value, so they take no argument.
      default:
        break;
    }
    if (!ok) break;
  }
  va_end(ap);
  // On any failure, the partly built chain is released and null is returned.
  if (!ok) {
    acutRelRb(head);
    return nullptr;
  }
  return head;
}
