// Putting the whole host side back to its starting state, for tests that run several hosts.
#include "app_internal.h"
#include "arx_db.h"
#include "arx_host.h"

namespace arxhost {

void resetHost() {
  internal::resetDocuments();
  internal::resetUndo();
  internal::resetSelection();
  internal::resetEditor();
  internal::resetCommands();
  internal::resetApplications();
  internal::resetOutput();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace arxhost
