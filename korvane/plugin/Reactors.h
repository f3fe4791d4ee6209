// The document reactor that moves the database reactor from drawing to drawing while the main
// dialog is open, and the database reactor itself.
#pragma once

#include "stdafx.h"

class CDocReactor : public AcApDocManagerReactor {
 public:
  CDocReactor() {}
  ~CDocReactor() override {}
  void documentCreated(AcApDocument* pDocCreating) override;
  void documentToBeDestroyed(AcApDocument* pDocToDestroy) override;
  void documentToBeActivated(AcApDocument* pActivatingDoc) override;
  void documentToBeDeactivated(AcApDocument* pDeActivatedDoc) override;
  void documentActivated(AcApDocument* pActivatedDoc) override;
};

class CDbModReactor : public AcDbDatabaseReactor {
 public:
  CDbModReactor() {}
  ~CDbModReactor() override {}
  void objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj) override;
  void objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj, bool bErased = true) override;
};

extern CDocReactor* g_pDocReactor;
extern CDbModReactor* g_pDbModReactor;
extern CDbModReactor* g_pDbModReactor2;

// Attaches one database reactor to the working database while the dialog is active; with the
// flag clear it closes the dialog instead. pDb is not used.
void AttachDatabaseReactor(AcDbDatabase* pDb);
// Removes the database reactors and deletes them. Each is removed from the database that
// holds it, whatever database is given.
void DetachDatabaseReactors(AcDbDatabase* pDb);
// Does nothing in this build; older hosts' builds printed each event.
void TraceReactorEvent(const char* pszEvent, const AcDbObject* pObj);
