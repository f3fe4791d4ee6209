// What the session needs from the layers below it: drawing files (host/dxf), plots
// (host/plot) and windows (the USER model and its headless backend).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "status.h"

class AcDbDatabase;

namespace cadhost {

// A new, empty drawing that can be saved as DXF.
AcDbDatabase* newDrawing();
// Reads a DXF drawing; null with a message naming the file and line when it cannot.
AcDbDatabase* readDrawing(const std::string& path, std::string& error);
// Writes the drawing as DXF through the one file writer (a temporary file, then a rename).
Status writeDrawing(AcDbDatabase& db, const std::string& path);
// Writes model space as an SVG picture, the same way.
Status plotDrawing(AcDbDatabase& db, const std::string& path);

// The main frame window, parent of the applications' modeless windows (acedGetAcadFrame).
void createMainFrame();
void destroyMainFrame();
// Delivers the window messages posted so far.
void pumpMessages();
// The host wants the input focus back between commands: the top-level window that holds the
// focus is asked with the keep-focus message 0x7101 first; unless it answers TRUE, the focus
// goes to the main frame.
void askKeepFocus();
// Runs a "DLG ..." line on the topmost dialog. What it prints goes to the command line,
// refusals to standard error. False when the line is not a well-formed dialog command.
bool runDialogCommand(const std::string& line);

// Where modal dialogs (message boxes, file dialogs, DoModal) take their answers: `next` gives
// the next line or nothing; `giveBack` returns a line a dialog did not take.
void setDialogAnswers(std::function<std::optional<std::string>()> next,
                      std::function<void(std::string)> giveBack);

}  // namespace cadhost
