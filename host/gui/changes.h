// Which open drawings have changes that are not saved, so that cadhost --gui loses none without
// asking. A database reactor counts what is appended, modified or erased in each drawing; a
// drawing is changed when its count moved since it was opened or last saved.
//
//   cadhost::gui::ChangeTracker changes;        // follows every document from now on
//   if (changes.changed(doc)) AskToSave(doc);
//   changes.markSaved(doc);                     // after a SAVEAS of it succeeded
#pragma once

#include <map>
#include <memory>

#include <acdocman.h>
#include <dbdatabase.h>

namespace cadhost::gui {

class ChangeTracker : public AcApDocManagerReactor {
 public:
  // Follows the documents open now (as they are now: unchanged) and those opened later.
  ChangeTracker();
  ~ChangeTracker() override;
  ChangeTracker(const ChangeTracker&) = delete;
  ChangeTracker& operator=(const ChangeTracker&) = delete;

  bool changed(AcApDocument* doc) const;
  // The drawing as it is now counts as saved (after opening it, or saving it).
  void markSaved(AcApDocument* doc);

  void documentCreated(AcApDocument* doc) override;
  void documentToBeDestroyed(AcApDocument* doc) override;

 private:
  class Counter;
  std::map<const AcDbDatabase*, std::unique_ptr<Counter>> m_counters;
};

}  // namespace cadhost::gui
