// State shared by the application-side pieces of the SDK stand-in (documents, editor, undo).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acdocman.h"
#include "arx_host.h"

class AcEdCommandStack;

class AcDbDatabase;

namespace arxhost::internal {

// One open drawing.
class Document : public AcApDocument {
 public:
  Document(AcDbDatabase* db, std::u16string fileName);
  ~Document() override;
  const ACHAR* fileName() const override { return m_fileName.c_str(); }
  const ACHAR* docTitle() const override { return m_title.c_str(); }
  AcDbDatabase* database() const override { return m_db; }
  AcAp::DocLockMode lockMode(bool bIncludeMyLocks = true) const override;
  AcAp::DocLockMode myLockMode() const override { return lockMode(true); }

  void setFileName(std::u16string name);
  // The database, which the document no longer deletes.
  AcDbDatabase* releaseDatabase() { return std::exchange(m_db, nullptr); }
  std::vector<AcAp::DocLockMode> locks;

 private:
  AcDbDatabase* m_db;
  std::u16string m_fileName;
  std::u16string m_title;
};

// The open documents, oldest first; null when not open.
const std::vector<Document*>& openDocuments();
Document* findOpen(const AcApDocument* doc);

// Every document manager reactor, in the order added (a copy: reactors may remove themselves).
std::vector<AcApDocManagerReactor*> docReactors();

// Text for the command line, already UTF-8.
void print(std::string_view utf8);
void printWide(std::u16string_view text);
// True when the last text printed ended a line (or nothing was printed yet).
bool atLineStart();

AcEdCommandStack* commandStack();

// Shows the prompt and takes one typed answer; kEnd (after "*Cancel*") at the end of input.
Answer askLine(const ACHAR* prompt, Expect expect);

// Name of the command the host runs now (empty between commands).
const std::u16string& runningCommandName();

// Undo bookkeeping for one database: attached when its document opens, dropped when it closes.
void watchDatabase(AcDbDatabase* db);
void unwatchDatabase(AcDbDatabase* db);

// Group steps opened by "_.UNDO GROUP", closed by "END".
void beginUndoGroup();
void endUndoGroup();

void resetDocuments();
void resetCommands();
void resetEditor();
void resetSelection();
void resetUndo();
void resetOutput();
void resetApplications();

}  // namespace arxhost::internal
