// A lock of one document, asked of the document manager with the mode the caller names and
// given back when the guard goes out of scope.
//
//   CDocumentLock docLock(acDocManager->curDocument(), AcAp::kWrite);
//   if (docLock.status() != Acad::eOk) return docLock.status();
//   ... change the drawing ...   // unlocked on every road out
#pragma once

#include "stdafx.h"

// Only a lock that was granted (eOk) is given back: a refused one, or one the manager did not
// need to take (eNotApplicable), must not release somebody else's.
class CDocumentLock {
 public:
  CDocumentLock(AcApDocument* pDoc, AcAp::DocLockMode mode, bool bPrompt = true)
      : m_pDoc(pDoc), m_es(acDocManager->lockDocument(pDoc, mode, NULL, NULL, bPrompt)) {
    m_bHeld = m_es == Acad::eOk;
  }
  ~CDocumentLock() { Unlock(); }
  CDocumentLock(const CDocumentLock&) = delete;
  CDocumentLock& operator=(const CDocumentLock&) = delete;

  // The status of the lock request.
  Acad::ErrorStatus status() const { return m_es; }
  AcApDocument* document() const { return m_pDoc; }

  // Gives the lock back now, where a step must follow the unlock within the same scope.
  void Unlock() {
    if (!m_bHeld) return;
    m_bHeld = false;
    acDocManager->unlockDocument(m_pDoc);
  }

 private:
  AcApDocument* m_pDoc;
  Acad::ErrorStatus m_es;
  bool m_bHeld = false;
};
