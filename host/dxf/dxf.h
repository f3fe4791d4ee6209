// Reading and writing drawings as text DXF (R12 to R2018), without loss.
//
//   cadhost::Result<std::unique_ptr<AcDbDatabase>> db = dxf::readFile("plan.dxf");
//   if (!db) ... db.message() ...
//   ... work on *db.value() ...
//   if (cadhost::Status s = dxf::writeFile(*db.value(), "plan.dxf"); !s) ... s.message() ...
//
// Everything the database does not model (other entities and objects, sections, header
// variables, the formatting of untouched objects) is kept as read and written back in its place;
// objects that were changed are written from the database, new ones get handles above
// $HANDSEED, which is raised. A drawing is written in the version it was read in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <dbdatabase.h>

#include "../status.h"

namespace dxf {

// Reads a drawing; bad input is refused with a message naming the file and the line
// ("plan.dxf:120: group code is not a number"). Binary DXF and DWG, directories, files over
// 4 GB (refused before reading), files where a block inserts itself and files that give one
// handle to two objects are refused. Comments (group 999) are dropped: they are not kept and
// never written back, as the host's own SAVEAS does. Notes that do not refuse the file (an
// unknown code page, invalid UTF-8 in an R2007+ file, once each) go to standard error.
cadhost::Result<std::unique_ptr<AcDbDatabase>> readFile(const std::string& path);
// The same for a drawing in memory; `name` stands for the file in messages.
cadhost::Result<std::unique_ptr<AcDbDatabase>> readString(std::string text,
                                                          const std::string& name);
// The same with the message in `error` (null on failure), for tests that read many texts.
std::unique_ptr<AcDbDatabase> readString(std::string text, const std::string& name,
                                         std::string& error);

// A new, empty drawing (R2018): layer "0", model and paper space, the standard tables.
std::unique_ptr<AcDbDatabase> newDrawing();

// The DXF text of a database that was read by readFile/readString or made by newDrawing. Refused
// (an error, nothing written) for any other database, for one holding new objects its version
// cannot keep (dictionaries or xrecords in an R12 drawing: refused, never dropped), and for one
// whose objects hold a number that is not finite (the message names the object's handle).
cadhost::Result<std::string> writeString(const AcDbDatabase& db);
// The same text streamed to `path` through the system's one file writer (a temporary file
// beside the target, then a rename; korvane_files.h has the rules): a refused or failed save
// leaves an existing file as it was. The error names the file.
cadhost::Status writeFile(const AcDbDatabase& db, const std::string& path);

// The version of a drawing as its $ACADVER ("AC1032"); empty for a database without DXF form.
std::string versionOf(const AcDbDatabase& db);

}  // namespace dxf
