// Reads the drawing scale from the thirteenth item of the "XRECLIST" entity-data list.
#include "plugin/XrecListScale.h"

// The scale is the thirteenth item: twelve steps from the first.
constexpr int kScaleItemIndex = 12;

bool ReadXrecListScale(const struct resbuf* pList, double& dScale) {
  const struct resbuf* pItem = pList;
  for (int i = 0; pItem != NULL && i < kScaleItemIndex; ++i) pItem = pItem->rbnext;
  if (pItem == NULL) return false;

  int nType = pItem->restype;
  if (nType < RTNONE) nType = acutGroupCodeValueType(nType);
  switch (nType) {
    case RTREAL:
    case RTANG:
      dScale = pItem->resval.rreal;
      return true;
    case RTPOINT:
    case RT3DPOINT:
      dScale = pItem->resval.rpoint[0];
      return true;
    case RTSHORT:
      dScale = pItem->resval.rint;
      return true;
    case RTLONG:
      dScale = pItem->resval.rlong;
      return true;
    case RTINT64:
      dScale = double(pItem->resval.mnInt64);
      return true;
    default:
      return false;
  }
}
