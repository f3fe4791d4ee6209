// Errors as values inside the host: an operation returns a Status (ok, or a message that names
// the file and says why) or a Result<T> (its value, or the Status that explains its absence).
//   cadhost::Result<std::unique_ptr<AcDbDatabase>> db = dxf::readFile("plan.dxf");
//   if (!db) { std::cerr << db.message() << "\n"; return; }
//   use(*db.value());
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace cadhost {

class [[nodiscard]] Status {
 public:
  Status() = default;  // ok
  static Status Error(std::string message) {
    Status s;
    s.failed_ = true;
    s.message_ = std::move(message);
    return s;
  }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // Empty when ok.
  const std::string& message() const { return message_; }

 private:
  bool failed_ = false;
  std::string message_;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly
  Result(Status error) : status_(std::move(error)) { assert(!status_.ok()); }  // NOLINT

  bool ok() const { return status_.ok(); }
  explicit operator bool() const { return ok(); }
  const Status& status() const { return status_; }
  const std::string& message() const { return status_.message(); }

  // Only when ok.
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace cadhost
