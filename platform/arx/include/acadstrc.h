// Host SDK basics: integer types, status codes and the enumerations of the drawing database.
//
// The numbers callers compare against are fixed: eOk 0, eOutOfMemory 6 (a new object cannot be
// made), eNoDatabase 124 (no working database), eNoExtensionDictionary 137, eNoDocument 330.
#pragma once

#include <cstdint>

#include <windef.h>

typedef WCHAR ACHAR;
#define ACRX_T(x) u##x

namespace Adesk {
typedef int8_t Int8;
typedef int16_t Int16;
typedef int32_t Int32;
typedef int64_t Int64;
typedef uint8_t UInt8;
typedef uint16_t UInt16;
typedef uint32_t UInt32;
typedef uint64_t UInt64;
typedef bool Boolean;
typedef int64_t IntDbId;
typedef intptr_t IntPtr;
typedef uintptr_t UIntPtr;
const bool kFalse = false;
const bool kTrue = true;
}  // namespace Adesk

namespace Acad {
enum ErrorStatus {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eAmbiguousInput = 4,
  eAmbiguousOutput = 5,
  eOutOfMemory = 6,
  eBufferTooSmall = 7,
  eInvalidOpenState = 8,
  eEntityInInactiveLayout = 9,
  eHandleExists = 10,
  eNullHandle = 11,
  eBrokenHandle = 12,
  eUnknownHandle = 13,
  eHandleInUse = 14,
  eNullObjectPointer = 15,
  eNullObjectId = 16,
  eNullBlockName = 17,
  eContainerNotEmpty = 18,
  eNullEntityPointer = 20,
  eIllegalEntityType = 21,
  eKeyNotFound = 22,
  eDuplicateKey = 23,
  eInvalidIndex = 24,
  eDuplicateIndex = 25,
  eAlreadyInDb = 26,
  eOutOfDisk = 27,
  eDeletedEntry = 28,
  eNegativeValueNotAllowed = 29,
  eInvalidExtents = 30,
  eInvalidAdsName = 31,
  eInvalidSymbolTableName = 32,
  eInvalidKey = 33,
  eWrongObjectType = 34,
  eWrongDatabase = 35,
  eObjectToBeDeleted = 36,
  eInvalidDwgVersion = 37,
  eFileNotFound = 72,
  eNotThatKindOfClass = 63,
  eWasErased = 81,
  ePermanentlyErased = 82,
  eWasOpenForRead = 83,
  eWasOpenForWrite = 84,
  eWasOpenForUndo = 85,
  eWasNotifying = 86,
  eWasOpenForNotify = 87,
  eOnLockedLayer = 88,
  eMustOpenThruOwner = 89,
  eSubentitiesStillOpen = 90,
  eAtMaxReaders = 91,
  eIsWriteProtected = 92,
  eIsXRefObject = 93,
  eNotAnEntity = 94,
  eNotOpenForRead = 95,
  eNotOpenForWrite = 96,
  eNotOpenForNotify = 97,
  eWasNotErased = 98,
  eNotInDatabase = 99,
  eNoDatabase = 124,
  eNoExtensionDictionary = 137,
  eLockViolation = 169,
  eFileAccessErr = 174,
  eFilerError = 175,
  eNotAllowedForThisProxy = 190,
  eNoDocument = 330,
};
}  // namespace Acad

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

// A fixed underlying type: a mode handed over as a plain integer is never out of the type's range.
enum TextHorzMode : int {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5
};
enum TextVertMode : int { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

enum Poly2dType {
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3
};
enum Vertex2dType {
  k2dVertex = 0,
  k2dSplineCtlVertex = 1,
  k2dSplineFitVertex = 2,
  k2dCurveFitVertex = 3
};

// Colour indices with a meaning of their own.
enum { kColorByBlock = 0, kColorByLayer = 256 };
}  // namespace AcDb
