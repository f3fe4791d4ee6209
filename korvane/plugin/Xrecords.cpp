// The plug-in's xrecord "PELVIK" in an object's extension dictionary.
#include "plugin/Xrecords.h"

#include <memory>

static const ACHAR* const kXrecordKey = _T("PELVIK");

// The changing functions release, on every road out, the lock that LockObjectDocument took for
// them (status 0); a document that was locked already (status 2) is left as it was.
class CObjectDocumentLock {
 public:
  explicit CObjectDocumentLock(AcDbObjectId objId) : m_es(LockObjectDocument(objId)), m_pDoc(NULL) {
    if (m_es == Acad::eOk)
      m_pDoc = acDocManager->document(objId.database());  // not null: it locked
  }
  ~CObjectDocumentLock() {
    if (m_pDoc != NULL) acDocManager->unlockDocument(m_pDoc);
  }
  // The lock's status with 2 counted as success.
  Acad::ErrorStatus status() const { return m_es == Acad::eNotApplicable ? Acad::eOk : m_es; }

 private:
  Acad::ErrorStatus m_es;
  AcApDocument* m_pDoc;
};

static bool IsTextValue(short restype) { return acutGroupCodeValueType(restype) == RTSTR; }

// Copies type and value of one buffer into another, keeping the target's link. Texts are copied
// (an old text of the target is freed), so neither buffer gives its text to the other.
static Acad::ErrorStatus CopyValue(resbuf* pTarget, const resbuf* pSource) {
  ACHAR* pszText = NULL;
  if (IsTextValue(pSource->restype) && pSource->resval.rstring != NULL) {
    pszText = acutNewString(pSource->resval.rstring);
    if (pszText == NULL) return Acad::eOutOfMemory;
  }
  if (IsTextValue(pTarget->restype) && pTarget->resval.rstring != NULL)
    acutDelString(pTarget->resval.rstring);
  pTarget->restype = pSource->restype;
  pTarget->resval = pSource->resval;
  if (IsTextValue(pSource->restype)) pTarget->resval.rstring = pszText;
  return Acad::eOk;
}

// The buffer at position n of a chain: 0 and below the first, beyond the chain the last.
static resbuf* WalkTo(resbuf* pChain, int n) {
  resbuf* pRb = pChain;
  for (int i = 0; i < n && pRb->rbnext != NULL; ++i) pRb = pRb->rbnext;
  return pRb;
}

Acad::ErrorStatus LockObjectDocument(AcDbObjectId objId) {
  AcApDocument* pDoc = objId.isNull() ? NULL : acDocManager->document(objId.database());
  if (pDoc == NULL) return Acad::eNoDocument;
  return acDocManager->lockDocument(pDoc, static_cast<AcAp::DocLockMode>(1), NULL, NULL, true);
}

Acad::ErrorStatus GetXrecord(AcDbObjectId objId, AcDbObjectId& xrecId) {
  AcDbObjectPointer<AcDbObject> pObj(objId, AcDb::kForRead);
  if (pObj.openStatus() != Acad::eOk) return pObj.openStatus();
  AcDbObjectId dictId = pObj->extensionDictionary();
  if (dictId.isNull()) return Acad::eNoExtensionDictionary;
  AcDbObjectPointer<AcDbDictionary> pDict(dictId, AcDb::kForRead);
  if (pDict.openStatus() != Acad::eOk) return pDict.openStatus();
  return pDict->getAt(kXrecordKey, xrecId);
}

int HasXrecord(AcDbObjectId objId) {
  AcDbObjectId xrecId;
  return GetXrecord(objId, xrecId) == Acad::eOk ? 1 : 0;
}

// Takes back the object's opening for write, and with it a dictionary made since.
static void CancelOpening(AcDbObjectPointer<AcDbObject>& pObj) {
  AcDbObject* pOpened = NULL;
  if (pObj.release(pOpened) == Acad::eOk) pOpened->cancel();
}

// A failure leaves nothing open; once the dictionary is open, the object's opening is
// cancelled, which also takes back a dictionary made here. The xrecord is the caller's until
// the dictionary takes it, so it is deleted on any earlier road out.
Acad::ErrorStatus CreateXrecord(AcDbObjectId objId) {
  CObjectDocumentLock docLock(objId);
  if (docLock.status() != Acad::eOk) return docLock.status();

  AcDbObjectPointer<AcDbObject> pObj(objId, AcDb::kForWrite);
  if (pObj.openStatus() != Acad::eOk) return pObj.openStatus();
  Acad::ErrorStatus es = Acad::eOk;
  if (pObj->extensionDictionary().isNull()) {
    es = pObj->createExtensionDictionary();
    if (es != Acad::eOk) return es;
  }
  AcDbObjectPointer<AcDbDictionary> pDict(pObj->extensionDictionary(), AcDb::kForWrite);
  if (pDict.openStatus() != Acad::eOk) {
    CancelOpening(pObj);
    return pDict.openStatus();
  }

  std::unique_ptr<AcDbXrecord> pNewXrec(new AcDbXrecord());
  resbuf* pChain = pNewXrec != NULL ? acutBuildList(40, 0.0, 40, 0.0, 90, 0, 0) : NULL;
  if (pChain == NULL) es = Acad::eOutOfMemory;
  if (es == Acad::eOk) {
    es = pNewXrec->setFromRbChain(*pChain);
    acutRelRb(pChain);
  }
  AcDbObjectId xrecId;
  if (es == Acad::eOk) es = pDict->setAt(kXrecordKey, pNewXrec.get(), xrecId);
  if (es != Acad::eOk) {
    pNewXrec.reset();
    pDict.close();
    CancelOpening(pObj);
    return es;
  }
  // The dictionary owns it now; closed first, then the dictionary and the object.
  AcDbXrecord* pAdded = pNewXrec.release();
  AcDbObjectPointer<AcDbXrecord> pXrec;
  pXrec.acquire(pAdded);
  return Acad::eOk;
}

// The dictionary is closed before it is released, so that an emptied one can go.
Acad::ErrorStatus DeleteXrecord(AcDbObjectId objId) {
  CObjectDocumentLock docLock(objId);
  if (docLock.status() != Acad::eOk) return docLock.status();

  AcDbObjectPointer<AcDbObject> pObj(objId, AcDb::kForWrite);
  if (pObj.openStatus() != Acad::eOk) return pObj.openStatus();
  if (pObj->extensionDictionary().isNull()) return Acad::eOk;
  AcDbObjectPointer<AcDbDictionary> pDict(pObj->extensionDictionary(), AcDb::kForRead);
  if (pDict.openStatus() != Acad::eOk) return pDict.openStatus();
  AcDbObjectId xrecId;
  if (pDict->getAt(kXrecordKey, xrecId) != Acad::eOk) return Acad::eOk;
  AcDbObjectPointer<AcDbObject> pXrec(xrecId, AcDb::kForWrite);
  if (pXrec.openStatus() != Acad::eOk) return pXrec.openStatus();
  pXrec->erase();
  pXrec.close();
  pDict.close();
  pObj->releaseExtensionDictionary();
  return Acad::eOk;
}

// An xrecord whose data chain is empty has no position to address: eInvalidIndex, unchanged.
Acad::ErrorStatus SetXrecordValue(AcDbObjectId objId, int n, const struct resbuf* pValue) {
  if (pValue == NULL) return Acad::eInvalidInput;
  CObjectDocumentLock docLock(objId);
  if (docLock.status() != Acad::eOk) return docLock.status();

  AcDbObjectId xrecId;
  Acad::ErrorStatus es = GetXrecord(objId, xrecId);
  if (es != Acad::eOk) return es;
  AcDbObjectPointer<AcDbXrecord> pXrec(xrecId, AcDb::kForWrite);
  if (pXrec.openStatus() != Acad::eOk) return pXrec.openStatus();
  resbuf* pChain = NULL;
  es = pXrec->rbChain(&pChain);
  if (es == Acad::eOk && pChain == NULL) es = Acad::eInvalidIndex;
  if (es == Acad::eOk) es = CopyValue(WalkTo(pChain, n), pValue);
  if (es == Acad::eOk) es = pXrec->setFromRbChain(*pChain);
  acutRelRb(pChain);
  return es;
}

// An xrecord whose data chain is empty has no position to read: eInvalidIndex, *pValue untouched.
Acad::ErrorStatus GetXrecordValue(AcDbObjectId objId, int n, struct resbuf* pValue) {
  if (pValue == NULL) return Acad::eInvalidInput;
  AcDbObjectId xrecId;
  Acad::ErrorStatus es = GetXrecord(objId, xrecId);
  if (es != Acad::eOk) return es;
  acutPrintf(_T("\ngetData 1 Point !"));

  AcDbObjectPointer<AcDbXrecord> pXrec(xrecId, AcDb::kForRead);
  if (pXrec.openStatus() != Acad::eOk) return pXrec.openStatus();
  resbuf* pChain = NULL;
  es = pXrec->rbChain(&pChain);
  pXrec.close();
  if (es != Acad::eOk) return es;
  if (pChain == NULL) return Acad::eInvalidIndex;

  resbuf value = {};
  value.restype = RTNONE;
  es = CopyValue(&value, WalkTo(pChain, n));
  acutRelRb(pChain);
  if (es != Acad::eOk) return es;
  *pValue = value;
  pValue->rbnext = NULL;
  return Acad::eOk;
}
