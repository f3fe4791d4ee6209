// What the session needs from the layers below it: drawing files (host/dxf), plots
// (host/plot) and windows (the USER model and the dialog driver).
#pragma once

#include <memory>
#include <string>

#include <dbdatabase.h>
#include <dialog_driver.h>

#include "status.h"

namespace cadhost {

// A new, empty drawing that can be saved as DXF.
std::unique_ptr<AcDbDatabase> newDrawing();
// Reads a DXF drawing, or says why not with a message naming the file and line.
Result<std::unique_ptr<AcDbDatabase>> readDrawing(const std::string& path);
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
// Runs a dialog command on the topmost dialog. What it prints goes to the command line,
// refusals to standard error.
void runDialogCommand(const uidriver::DialogCommand& command);

}  // namespace cadhost
