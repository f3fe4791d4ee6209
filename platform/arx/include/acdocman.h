// Documents of the host: one per open drawing, the document manager with the current document,
// document locks and the reactors that hear about documents coming, going and switching.
//
//   AcApDocument* pDoc = acDocManager->curDocument();
//   if (acDocManager->lockDocument(pDoc, AcAp::kWrite) == Acad::eOk) {
//     ... change pDoc->database() ...
//     acDocManager->unlockDocument(pDoc);
//   }
//
// Locks stack: each successful lockDocument is undone by one unlockDocument. The host itself
// holds a write lock of the current document while a command typed at its command line runs.
#pragma once

#include "acadstrc.h"
#include "dbid.h"
#include "rxobject.h"

class AcDbDatabase;

namespace AcAp {
enum DocLockMode {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x14,
  kRead = 0x20,
  kXWrite = 0x40
};
}  // namespace AcAp

class AcApDocument : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocument);
  // The drawing's file name ("Drawing1.dwg" style title for a new drawing that was never saved).
  virtual const ACHAR* fileName() const = 0;
  virtual const ACHAR* docTitle() const = 0;
  // The drawing's database; the document owns it.
  virtual AcDbDatabase* database() const = 0;
  // The strongest lock held on the document (kNotLocked when none).
  virtual AcAp::DocLockMode lockMode(bool bIncludeMyLocks = true) const = 0;
  virtual AcAp::DocLockMode myLockMode() const = 0;
};

class AcApDocManagerReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);
  ~AcApDocManagerReactor() override;
  virtual void documentCreateStarted(AcApDocument* pDocCreating);
  virtual void documentCreated(AcApDocument* pDocCreating);
  virtual void documentToBeDestroyed(AcApDocument* pDocToDestroy);
  virtual void documentDestroyed(const ACHAR* fileName);
  virtual void documentCreateCanceled(AcApDocument* pDocCreateCancelled);
  virtual void documentLockModeWillChange(AcApDocument* pDoc, AcAp::DocLockMode myCurrentMode,
                                          AcAp::DocLockMode myNewMode,
                                          AcAp::DocLockMode currentMode,
                                          const ACHAR* pGlobalCmdName);
  virtual void documentLockModeChangeVetoed(AcApDocument* pDoc, const ACHAR* pGlobalCmdName);
  virtual void documentLockModeChanged(AcApDocument* pDoc, AcAp::DocLockMode myPreviousMode,
                                       AcAp::DocLockMode myCurrentMode,
                                       AcAp::DocLockMode currentMode, const ACHAR* pGlobalCmdName);
  virtual void documentBecameCurrent(AcApDocument* pDoc);
  virtual void documentToBeActivated(AcApDocument* pActivatingDoc);
  virtual void documentToBeDeactivated(AcApDocument* pDeActivatedDoc);
  virtual void documentActivationModified(bool bActivation);
  virtual void documentActivated(AcApDocument* pActivatedDoc);

 protected:
  AcApDocManagerReactor() = default;
};

class AcApDocManager : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManager);
  // The document whose database is the working database; null when no drawing is open.
  virtual AcApDocument* curDocument() const = 0;
  virtual AcApDocument* mdiActiveDocument() const = 0;
  // The document that holds the database; null for a database of no open document.
  virtual AcApDocument* document(const AcDbDatabase* pDb) const = 0;
  virtual int documentCount() const = 0;
  // Locks a document. Modes kWrite, kRead, kProtectedAutoWrite and kXWrite always stack and
  // return eOk. kAutoWrite locks for write only when the document holds no write lock yet; on a
  // document already write-locked (by the running command, or by anybody) it takes nothing and
  // returns eNotApplicable, so such a request must not be followed by an unlock. eInvalidInput
  // for a document that is not open and for the modes kNone and kNotLocked.
  virtual Acad::ErrorStatus lockDocument(AcApDocument* pDoc,
                                         AcAp::DocLockMode lockMode = AcAp::kWrite,
                                         const ACHAR* pGlobalCmdName = nullptr,
                                         const ACHAR* pLocalCmdName = nullptr,
                                         bool prompt = true) = 0;
  // Releases the last lock taken; eLockViolation when the document holds none.
  virtual Acad::ErrorStatus unlockDocument(AcApDocument* pDoc) = 0;
  // Makes a document current and active (the activation notifications fire).
  virtual Acad::ErrorStatus activateDocument(AcApDocument* pAcTargetDocument,
                                             bool bPassScript = false) = 0;
  virtual Acad::ErrorStatus setCurDocument(AcApDocument* pDoc, AcAp::DocLockMode = AcAp::kNone,
                                           bool activate = false) = 0;
  // Reactors are not owned; adding one twice adds it once.
  virtual void addReactor(AcApDocManagerReactor* pReactor) = 0;
  virtual void removeReactor(AcApDocManagerReactor* pReactor) = 0;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()

// A lock of an object's or a database's document for the lifetime of this object.
// lockStatus: eOk when the lock was taken (and is released by the destructor); eNotApplicable
// when the document was locked already (nothing is taken); eNoDocument when the object or
// database belongs to no open document; the status of lockDocument otherwise.
class AcAxDocLock {
 public:
  enum DocLockType { kNormal = 0, kCurDocSwitch = 1 };
  AcAxDocLock();  // the current document
  explicit AcAxDocLock(const AcDbObjectId& objectId, DocLockType lockType = kNormal);
  explicit AcAxDocLock(AcDbDatabase* pDatabase, DocLockType lockType = kNormal);
  ~AcAxDocLock();
  AcAxDocLock(const AcAxDocLock&) = delete;
  AcAxDocLock& operator=(const AcAxDocLock&) = delete;

  Acad::ErrorStatus lockStatus() const { return m_lockStatus; }
  AcApDocument* document() const { return m_pDocument; }

 private:
  void lock(AcApDocument* pDoc);
  Acad::ErrorStatus m_lockStatus = Acad::eNoDocument;
  AcApDocument* m_pDocument = nullptr;
};
