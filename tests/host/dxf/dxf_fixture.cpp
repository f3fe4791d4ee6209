// Helpers of the DXF tests: ezdxf through /usr/bin/python3, scratch folders, files.
#include "dxf_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dxftest {

// Reads the command's whole standard output through popen until fread returns zero. When popen
// fails, the output is empty and `status` is left as the caller set it. Otherwise `status`
// receives pclose's wait status, which is zero only for a normal exit with code zero.
std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  if (status) *status = rc;
  return out;
}

namespace {
// Every scratch folder is recorded here. The static instance's destructor removes them all with
// remove_all when the process exits normally.
struct Cleanup {
  std::vector<std::string> dirs;
  ~Cleanup() {
    for (const auto& d : dirs) std::filesystem::remove_all(d);
  }
};
Cleanup s_cleanup;
}  // namespace

std::string scratchDir() {
  std::string base = std::string(KORVANE_BINARY_DIR) + "/tests/host/dxf";
  std::filesystem::create_directories(base);
  std::string tmpl = base + "/scratch.XXXXXX";
  // mkdtemp replaces the six X's in place, so the template has to be a writable buffer.
  // tmpl.data() gives one.
  char* made = mkdtemp(tmpl.data());
  // Without a folder no test that writes can go on, so the process stops here.
  if (!made) std::abort();
  s_cleanup.dirs.push_back(made);
  return made;
}

const std::string& ezdxfDrawings() {
  // The static lambda runs once per process. A script failure is recorded against the test that
  // asks first; that test and every later caller still get the folder.
  static const std::string dir = [] {
    std::string d = scratchDir();
    int status = 0;
    std::string out =
        run("/usr/bin/python3 " KORVANE_TEST_DIR "/make_drawings.py " + d + " 2>&1", &status);
    if (status != 0) ADD_FAILURE() << "make_drawings.py failed: " << out;
    return d;
  }();
  return dir;
}

std::string ezdxfDump(const std::string& path) {
  int status = 0;
  std::string out =
      run("/usr/bin/python3 " KORVANE_TEST_DIR "/dump_drawing.py '" + path + "' 2>&1", &status);
  if (status != 0) ADD_FAILURE() << "dump_drawing.py failed: " << out;
  return out;
}

std::string readText(const std::string& path) {
  // Binary mode keeps every byte, including CR, so a comparison with written text is exact.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string textOf(const AcDbDatabase& db) {
  cadhost::Result<std::string> text = dxf::writeString(db);
  if (!text) {
    ADD_FAILURE() << text.message();
    return {};
  }
  return text.value();
}

namespace {
// Moves the database out of the result. On refusal it stores the message and returns null, which
// is what readDrawing and readDrawingText pass on.
std::unique_ptr<AcDbDatabase> take(cadhost::Result<std::unique_ptr<AcDbDatabase>> read,
                                   std::string& error) {
  if (!read) {
    error = read.message();
    return nullptr;
  }
  return std::move(read).value();
}
}  // namespace

std::unique_ptr<AcDbDatabase> readDrawing(const std::string& path, std::string& error) {
  return take(dxf::readFile(path), error);
}

std::unique_ptr<AcDbDatabase> readDrawingText(const std::string& text, const std::string& name,
                                              std::string& error) {
  return take(dxf::readString(text, name), error);
}

AcDbObjectId addToModelSpace(AcDbDatabase& db, AcDbEntity* entity) {
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(Acad::eOk, db.getSymbolTable(table, AcDb::kForRead));
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite));
  AcDbObjectId id;
  EXPECT_EQ(Acad::eOk, ms->appendAcDbEntity(id, entity));
  entity->close();
  ms->close();
  table->close();
  return id;
}

}  // namespace dxftest
