// The session's services from the layers below: drawing files, plots, registry and windows.
#include "host_services.h"

namespace cadhost {

namespace {
LineSourceForDialogs* g_dialogAnswers = nullptr;
}

AcDbDatabase* readDrawing(const std::string& path, std::string& error) {
  error = "cannot read " + path + ": the DXF reader is not built yet";
  return nullptr;
}

bool writeDrawing(AcDbDatabase&, const std::string& path, std::string& error) {
  error = "cannot write " + path + ": the DXF writer is not built yet";
  return false;
}

bool plotDrawing(AcDbDatabase&, const std::string& path, std::string& error) {
  error = "cannot write " + path + ": plotting is not built yet";
  return false;
}

bool useRegistryFile(const std::string&, std::string&) { return true; }

void createMainFrame() {}
void destroyMainFrame() {}
void pumpMessages() {}
void askKeepFocus() {}
bool runDialogCommand(const std::string&) { return false; }
void setDialogAnswerSource(LineSourceForDialogs* source) { g_dialogAnswers = source; }

}  // namespace cadhost
