// What the session needs from the layers below it: drawing files (host/dxf), plots
// (host/plot) and windows (the USER model and its headless backend).
#pragma once

#include <optional>
#include <string>

class AcDbDatabase;

namespace cadhost {

// Reads a DXF drawing; null with a message naming the file and line when it cannot.
AcDbDatabase* readDrawing(const std::string& path, std::string& error);
// Writes the drawing as DXF (a temporary file, then a rename).
bool writeDrawing(AcDbDatabase& db, const std::string& path, std::string& error);
// Writes model space as an SVG picture.
bool plotDrawing(AcDbDatabase& db, const std::string& path, std::string& error);

// Makes the file hold HKEY_CURRENT_USER (made with its folder when missing).
bool useRegistryFile(const std::string& path, std::string& error);

// The main frame window, parent of the applications' modeless windows.
void createMainFrame();
void destroyMainFrame();
// Delivers the window messages posted so far.
void pumpMessages();
// Sends the keep-focus message 0x7101 to each visible top-level window the main frame owns;
// one that does not answer TRUE loses the focus to the main frame.
void askKeepFocus();
// Runs a "DLG ..." line on the topmost dialog. Its own output goes to standard output, refusals
// to standard error. False when the line is not a dialog command at all (bad syntax).
bool runDialogCommand(const std::string& line);

// Answers for modal dialogs (message boxes, file dialogs, DoModal) come from this source.
class LineSourceForDialogs {
 public:
  virtual ~LineSourceForDialogs() = default;
  virtual std::optional<std::string> nextDialogAnswer() = 0;
};
void setDialogAnswerSource(LineSourceForDialogs* source);

}  // namespace cadhost
