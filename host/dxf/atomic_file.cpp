// The host's side of the one file writer: its failures as cadhost::Status.
#include "atomic_file.h"

namespace dxf {

cadhost::Status FileOut::status(bool ok) const {
  return ok ? cadhost::Status() : cadhost::Status::Error(m_error.message);
}

cadhost::Status FileOut::open(const std::string& path) {
  return status(m_file.Open(path, &m_error));
}

cadhost::Status FileOut::write(std::string_view bytes) {
  return status(m_file.Write(bytes, &m_error));
}

cadhost::Status FileOut::commit() { return status(m_file.Commit(&m_error)); }

cadhost::Status writeFileAtomically(const std::string& path, std::string_view bytes) {
  FileOut out;
  cadhost::Status s = out.open(path);
  if (s) s = out.write(bytes);
  if (s) s = out.commit();
  return s;
}

}  // namespace dxf
