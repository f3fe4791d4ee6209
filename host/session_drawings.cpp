// The host's drawing commands: OPEN, NEW, SAVEAS, CLOSE, DOC, UNDO and PLOT.
#include <iostream>

#include <arx_db.h>
#include <korvane_text.h>

#include "host_services.h"
#include "session.h"

namespace cadhost {
namespace {

int parseIndex(const std::string& s) {
  // At most six digits keep n below a million, well inside int; empty text or any non-digit gives
  // -1, and "0" gives 0, which cmdDoc rejects.
  if (s.empty() || s.size() > 6) return -1;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

bool Session::openDrawing(const std::string& path) {
  if (path.empty()) return cmdNew();
  return cmdOpen(path);
}

bool Session::cmdOpen(const std::string& args) {
  if (args.empty()) return fail("OPEN: which drawing? (OPEN file)");
  Result<std::unique_ptr<AcDbDatabase>> db = readDrawing(args);
  if (!db) return fail("OPEN: " + db.message());
  // The document takes over the database; the modules hear kLoadDwgMsg only once it is open.
  arxhost::openDocument(db.value().release(), korvane::text::Utf8ToUtf16(args));
  m_modules.broadcast(AcRx::kLoadDwgMsg);
  return true;
}

// A new drawing is named as the host names them, "Drawing1.dxf", "Drawing2.dxf" ...
bool Session::cmdNew() {
  std::unique_ptr<AcDbDatabase> db = newDrawing();
  // The counter is raised first and never lowered: the first new drawing is Drawing1, and the name
  // of a closed one is not reused.
  std::string name = "Drawing" + std::to_string(++m_newDrawings) + ".dxf";
  arxhost::openDocument(db.release(), korvane::text::Utf8ToUtf16(name));
  m_modules.broadcast(AcRx::kLoadDwgMsg);
  return true;
}

bool Session::cmdSaveAs(const std::string& args) {
  if (args.empty()) return fail("SAVEAS: which file? (SAVEAS file.dxf)");
  AcApDocument* doc = acDocManager->curDocument();
  if (!doc) return fail("SAVEAS: no drawing is open");
  if (Status saved = writeDrawing(*doc->database(), args); !saved)
    return fail("SAVEAS: " + saved.message());
  // The document is renamed only after the write has succeeded.
  arxhost::setDocumentFileName(doc, korvane::text::Utf8ToUtf16(args));
  return true;
}

void Session::closeDocument(AcApDocument* doc, arxhost::ClosedDatabase database) {
  // The drawing is activated first, so modules handling kUnloadDwgMsg see the closing drawing as
  // current.
  if (doc != acDocManager->curDocument()) arxhost::activateDocument(doc);
  m_modules.broadcast(AcRx::kUnloadDwgMsg);
  arxhost::closeDocument(doc, database);
}

bool Session::cmdClose() {
  AcApDocument* doc = acDocManager->curDocument();
  if (!doc) return fail("CLOSE: no drawing is open");
  closeDocument(doc);
  return true;
}

// Documents are numbered from 1 in the order they were opened, among those open now.
bool Session::cmdDoc(const std::string& args) {
  std::vector<AcApDocument*> docs = arxhost::documents();
  int n = parseIndex(args);
  if (n < 1 || n > static_cast<int>(docs.size()))
    return fail("DOC: no document \"" + args + "\" (" + std::to_string(docs.size()) + " open)");
  // Example: "DOC 2" activates docs[1]; "DOC 3" with two drawings open fails.
  arxhost::activateDocument(docs[n - 1]);
  return true;
}

bool Session::cmdUndo() {
  AcApDocument* doc = acDocManager->curDocument();
  if (!doc) return fail("UNDO: no drawing is open");
  // An empty undo history only prints a message and is not a failure.
  if (!arxhost::undoLast(doc)) arxhost::writeCommandLine("Nothing to undo.\n");
  return true;
}

bool Session::cmdPlot(const std::string& args) {
  if (args.empty()) return fail("PLOT: which file? (PLOT file.svg)");
  AcApDocument* doc = acDocManager->curDocument();
  if (!doc) return fail("PLOT: no drawing is open");
  if (Status plotted = plotDrawing(*doc->database(), args); !plotted)
    return fail("PLOT: " + plotted.message());
  return true;
}

}  // namespace cadhost
