// Document and database reactors: one database reactor follows the active drawing while the
// main dialog is open.
#include "plugin/Reactors.h"

#include "plugin/DocumentLock.h"
#include "plugin/EntryPoint.h"

CDocReactor* g_pDocReactor = NULL;
CDbModReactor* g_pDbModReactor = NULL;
CDbModReactor* g_pDbModReactor2 = NULL;

// The databases that hold the two reactors. The host can announce that one drawing is about to
// close while another drawing's database holds the reactor, so the reactor is always removed
// from the database that holds it before it is deleted.
static AcDbDatabase* s_pDbModReactorDb = NULL;
static AcDbDatabase* s_pDbModReactor2Db = NULL;

void TraceReactorEvent(const char* /*pszEvent*/, const AcDbObject* /*pObj*/) {}

void CDocReactor::documentCreated(AcApDocument* /*pDocCreating*/) {
  if (g_pMainDlg != NULL) TraceReactorEvent("", NULL);
}

void CDocReactor::documentToBeDestroyed(AcApDocument* pDocToDestroy) {
  DetachDatabaseReactors(pDocToDestroy != NULL ? pDocToDestroy->database() : NULL);
  if (g_pMainDlg != NULL) TraceReactorEvent("", NULL);
}

void CDocReactor::documentToBeActivated(AcApDocument* /*pActivatingDoc*/) {}

void CDocReactor::documentToBeDeactivated(AcApDocument* pDeActivatedDoc) {
  DetachDatabaseReactors(pDeActivatedDoc != NULL ? pDeActivatedDoc->database() : NULL);
  if (g_pMainDlg != NULL) TraceReactorEvent("", NULL);
}

void CDocReactor::documentActivated(AcApDocument* pActivatedDoc) {
  AttachDatabaseReactor(pActivatedDoc != NULL ? pActivatedDoc->database() : NULL);
}

void CDbModReactor::objectModified(const AcDbDatabase* /*dwg*/, const AcDbObject* dbObj) {
  AcAxDocLock docLock(dbObj->ownerId(), AcAxDocLock::kNormal);
  if (docLock.lockStatus() == Acad::eOk) TraceReactorEvent("modified", dbObj);
}

void CDbModReactor::objectErased(const AcDbDatabase* /*dwg*/, const AcDbObject* /*dbObj*/,
                                 bool /*bErased*/) {}

// The lock's result decides only whether it is released (CDocumentLock). Without a working
// database (no drawing open) no reactor is made: one that sat on no database would keep the next
// drawing's activation from attaching one.
void AttachDatabaseReactor(AcDbDatabase* /*pDb*/) {
  if (!g_bDialogActive) {
    CloseMainDialog();
    return;
  }
  if (g_pDbModReactor != NULL) return;

  CDocumentLock docLock(acDocManager->curDocument(), AcAp::kWrite);
  AcDbDatabase* pWorkingDb = acdbHostApplicationServices()->workingDatabase();
  if (pWorkingDb != NULL) {
    g_pDbModReactor = new CDbModReactor();
    s_pDbModReactorDb = pWorkingDb;
    pWorkingDb->addReactor(g_pDbModReactor);
  }
  docLock.Unlock();
  acedPostCommandPrompt();
}

// Removes one reactor from the database that holds it (when that drawing is still open) and
// deletes it.
static void RemoveAndDelete(CDbModReactor*& pReactor, AcDbDatabase*& pHolder) {
  if (pReactor == NULL) return;
  if (pHolder != NULL && acDocManager->document(pHolder) != NULL) pHolder->removeReactor(pReactor);
  delete pReactor;
  pReactor = NULL;
  pHolder = NULL;
}

void DetachDatabaseReactors(AcDbDatabase* /*pDb*/) {
  CDocumentLock docLock(acDocManager->curDocument(), AcAp::kWrite);
  RemoveAndDelete(g_pDbModReactor, s_pDbModReactorDb);
  RemoveAndDelete(g_pDbModReactor2, s_pDbModReactor2Db);
  docLock.Unlock();
  acedPostCommandPrompt();
}
