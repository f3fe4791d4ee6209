// Changes of the open drawings since they were opened or saved.
#include "changes.h"

#include <arx_host.h>

namespace cadhost::gui {

// Counts, for each open drawing's database, the objects appended, modified or erased, and keeps
// the count at the last save; a drawing is changed while the two differ. The tracker keys one
// Counter by database, made for documents already open and each one created later, and drops it
// before the document is destroyed. Each Counter adds itself as a reactor and removes itself when
// destroyed, unless goodbye reported the database gone.
class ChangeTracker::Counter : public AcDbDatabaseReactor {
 public:
  explicit Counter(AcDbDatabase* db) : m_db(db) { db->addReactor(this); }
  ~Counter() override {
    if (m_db) m_db->removeReactor(this);
  }
  void objectAppended(const AcDbDatabase*, const AcDbObject*) override { ++m_changes; }
  void objectModified(const AcDbDatabase*, const AcDbObject*) override { ++m_changes; }
  void objectErased(const AcDbDatabase*, const AcDbObject*, bool) override { ++m_changes; }
  void goodbye(const AcDbDatabase*) override { m_db = nullptr; }

  bool changed() const { return m_changes != m_saved; }
  void markSaved() { m_saved = m_changes; }

 private:
  AcDbDatabase* m_db;
  unsigned long m_changes = 0, m_saved = 0;
};

ChangeTracker::ChangeTracker() {
  for (AcApDocument* doc : arxhost::documents()) documentCreated(doc);
  acDocManager->addReactor(this);
}

ChangeTracker::~ChangeTracker() {
  if (acDocManager) acDocManager->removeReactor(this);
}

bool ChangeTracker::changed(AcApDocument* doc) const {
  auto it = doc ? m_counters.find(doc->database()) : m_counters.end();
  return it != m_counters.end() && it->second->changed();
}

void ChangeTracker::markSaved(AcApDocument* doc) {
  auto it = doc ? m_counters.find(doc->database()) : m_counters.end();
  if (it != m_counters.end()) it->second->markSaved();
}

void ChangeTracker::documentCreated(AcApDocument* doc) {
  // A document without a database gets no counter, and changed then reports false for it.
  if (AcDbDatabase* db = doc->database()) m_counters[db] = std::make_unique<Counter>(db);
}

void ChangeTracker::documentToBeDestroyed(AcApDocument* doc) { m_counters.erase(doc->database()); }

}  // namespace cadhost::gui
