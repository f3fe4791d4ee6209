// The registry calls of the platform over the registry file: handles, argument checks, status
// codes.
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "file_update.h"
#include "registry_store.h"
#include "winreg.h"

using korvane::registry::FoldedPath;
using korvane::registry::Hive;
using korvane::registry::Key;
using korvane::registry::Value;

namespace {

// One handle's state. Resolve copies it out, so a call keeps working from its own copy if the
// handle is closed meanwhile; the key itself is looked up again by its names on each call.
struct OpenKey {
  std::vector<std::u16string> names;  // below HKEY_CURRENT_USER, in the caller's case
  REGSAM access = 0;
};

// g_handles maps handle numbers to OpenKey under g_handleMutex. Numbers start at 0x1000 and grow
// by 4 and are never reused during the process, so a closed handle stays invalid.
std::mutex g_handleMutex;
std::unordered_map<uintptr_t, OpenKey> g_handles;
uintptr_t g_nextHandle = 0x1000;

// Values in this range are never stored in g_handles, so RegCloseKey accepts them without a lookup
// and Resolve refuses all but HKEY_CURRENT_USER.
bool IsPredefined(HKEY key) {
  auto v = reinterpret_cast<uintptr_t>(key);
  return v >= 0x80000000u && v <= 0x80000006u;
}

// HKEY_CURRENT_USER or a handle we gave out; the others are refused loudly.
std::optional<OpenKey> Resolve(HKEY key) {
  // HKEY_CURRENT_USER is the root: it has no names and every access right.
  if (key == HKEY_CURRENT_USER) return OpenKey{{}, KEY_ALL_ACCESS};
  if (IsPredefined(key)) {
    korvane::files::ReportOnce(
        "registry: only HKEY_CURRENT_USER is modelled; other root keys are refused");
    return std::nullopt;
  }
  std::lock_guard<std::mutex> guard(g_handleMutex);
  auto it = g_handles.find(reinterpret_cast<uintptr_t>(key));
  // A handle never given out, or already closed, gives nullopt, which callers turn into
  // ERROR_INVALID_HANDLE.
  if (it == g_handles.end()) return std::nullopt;
  return it->second;
}

HKEY NewHandle(OpenKey key) {
  std::lock_guard<std::mutex> guard(g_handleMutex);
  uintptr_t id = g_nextHandle;
  g_nextHandle += 4;
  g_handles.emplace(id, std::move(key));
  return reinterpret_cast<HKEY>(id);
}

// Appends the names of subKey ("a\b\c"; null or empty: none; one trailing "\" is allowed).
LONG AppendPath(std::vector<std::u16string>& names, LPCWSTR subKey) {
  // Examples: "a\b\" gives a and b, while "\a", "\" and a path with two backslashes in a row give
  // ERROR_BAD_PATHNAME. On error, names may already hold the names before the bad one, and callers
  // then drop them.
  if (subKey == nullptr || *subKey == 0) return ERROR_SUCCESS;
  std::u16string_view rest(subKey);
  if (rest.front() == u'\\') return ERROR_BAD_PATHNAME;
  if (rest.back() == u'\\') rest.remove_suffix(1);
  while (true) {
    size_t slash = rest.find(u'\\');
    std::u16string_view name = rest.substr(0, slash);
    if (name.empty()) return ERROR_BAD_PATHNAME;
    names.emplace_back(name);
    if (slash == std::u16string_view::npos) return ERROR_SUCCESS;
    rest.remove_prefix(slash + 1);
  }
}

// A null value name means the key's default value, whose name is empty.
std::u16string ValueName(LPCWSTR name) {
  return name != nullptr ? std::u16string(name) : std::u16string();
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  // The access rights belong to the new handle only, and the key must already exist in the loaded
  // hive.
  auto base = Resolve(key);
  if (!base) return ERROR_INVALID_HANDLE;
  OpenKey opened{base->names, access};
  if (LONG status = AppendPath(opened.names, subKey); status != ERROR_SUCCESS) return status;
  auto hive = korvane::registry::Load();  // an unreadable file holds nothing
  // Folding makes an existing key match whatever case the caller spells it in.
  if (!hive || hive->Find(korvane::registry::Fold(opened.names)) == nullptr)
    return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(std::move(opened));
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                        REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                        LPDWORD disposition) {
  if (result == nullptr) return ERROR_BADKEY;
  *result = nullptr;
  constexpr DWORD kKnown = REG_OPTION_VOLATILE | REG_OPTION_CREATE_LINK |
                           REG_OPTION_BACKUP_RESTORE | REG_OPTION_OPEN_LINK;
  // Flags other than the four known ones are invalid. REG_OPTION_NON_VOLATILE is zero, so any
  // known flag still ends in ERROR_CALL_NOT_IMPLEMENTED.
  if ((options & ~kKnown) != 0) return ERROR_INVALID_PARAMETER;
  if (options != REG_OPTION_NON_VOLATILE) {
    korvane::files::ReportOnce(
        "registry: RegCreateKeyExW supports only REG_OPTION_NON_VOLATILE keys");
    return ERROR_CALL_NOT_IMPLEMENTED;
  }
  auto base = Resolve(key);
  if (!base) return ERROR_INVALID_HANDLE;
  OpenKey opened{base->names, access};
  if (LONG status = AppendPath(opened.names, subKey); status != ERROR_SUCCESS) return status;
  // Every name is checked before anything is looked up or written, so a name the text form cannot
  // hold is refused with ERROR_INVALID_PARAMETER even when the key exists.
  for (const auto& name : opened.names)
    if (!korvane::registry::IsWritableName(name)) return ERROR_INVALID_PARAMETER;
  // An existing key is opened without the lock, so a read-only configuration folder still
  // answers; only a missing key takes the lock and writes.
  if (auto hive = korvane::registry::Load();
      hive && hive->Find(korvane::registry::Fold(opened.names))) {
    if (disposition != nullptr) *disposition = REG_OPENED_EXISTING_KEY;
    *result = NewHandle(std::move(opened));
    return ERROR_SUCCESS;
  }
  bool created = false;
  LONG status = korvane::registry::Update([&](Hive& hive, bool& changed) -> LONG {
    // Checked again under the lock, because another process may have created the key since the
    // unlocked look. Creating needs KEY_CREATE_SUB_KEY on the handle the path starts from, and
    // HKEY_CURRENT_USER has it.
    if (hive.Find(korvane::registry::Fold(opened.names)) != nullptr) return ERROR_SUCCESS;
    if ((base->access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
    // Create also makes any missing parents, and changed reports whether the hive was modified.
    changed = created = hive.Create(opened.names);
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  if (disposition != nullptr)
    *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(std::move(opened));
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataBytes) {
  // A size query passes data null with dataBytes set; reserved must be null.
  if ((data != nullptr && dataBytes == nullptr) || reserved != nullptr)
    return ERROR_INVALID_PARAMETER;
  auto opened = Resolve(key);
  if (!opened) return ERROR_INVALID_HANDLE;
  if ((opened->access & KEY_QUERY_VALUE) == 0) return ERROR_ACCESS_DENIED;
  auto hive = korvane::registry::Load();
  if (!hive) return ERROR_FILE_NOT_FOUND;
  const Key* k = hive->Find(korvane::registry::Fold(opened->names));
  // A handle can outlive its key: a key deleted since it was opened answers ERROR_KEY_DELETED.
  if (k == nullptr) return ERROR_KEY_DELETED;
  auto it = k->values.find(korvane::registry::Fold(ValueName(valueName)));
  if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
  const Value& v = it->second;
  if (type != nullptr) *type = v.type;
  DWORD size = static_cast<DWORD>(v.data.size());
  LONG status = ERROR_SUCCESS;
  // Example: an 8-byte value with *dataBytes 4 gives ERROR_MORE_DATA and sets *dataBytes to 8, the
  // size to ask for next time.
  if (data != nullptr) {
    // The platform documents the buffer as undefined after ERROR_MORE_DATA; it is left as it was.
    if (*dataBytes < size)
      status = ERROR_MORE_DATA;
    else if (size > 0)
      std::memcpy(data, v.data.data(), size);
  }
  if (dataBytes != nullptr) *dataBytes = size;
  return status;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataBytes) {
  if (reserved != 0) return ERROR_INVALID_PARAMETER;
  if (data == nullptr && dataBytes != 0) return ERROR_NOACCESS;
  auto opened = Resolve(key);
  if (!opened) return ERROR_INVALID_HANDLE;
  if ((opened->access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
  std::u16string name = ValueName(valueName);
  if (!korvane::registry::IsWritableName(name)) return ERROR_INVALID_PARAMETER;
  // Copied before the update so the callback works on owned bytes; data null with dataBytes 0
  // makes an empty value.
  std::vector<BYTE> bytes(data, data + dataBytes);
  return korvane::registry::Update([&](Hive& hive, bool& changed) -> LONG {
    Key* k = hive.Find(korvane::registry::Fold(opened->names));
    if (k == nullptr) return ERROR_KEY_DELETED;
    auto [it, inserted] = k->values.try_emplace(korvane::registry::Fold(name));
    Value& v = it->second;
    if (inserted) v.name = name;  // an existing value keeps the case of its name
    // Writing the same type and bytes again leaves changed false.
    if (!inserted && v.type == type && v.data == bytes) return ERROR_SUCCESS;
    v.type = type;
    v.data = std::move(bytes);
    // Cleared so the value is written from its new data rather than from the lines it was read
    // from.
    v.source.clear();
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  auto opened = Resolve(key);
  if (!opened) return ERROR_INVALID_HANDLE;
  if ((opened->access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
  std::u16string folded = korvane::registry::Fold(ValueName(valueName));
  return korvane::registry::Update([&](Hive& hive, bool& changed) -> LONG {
    Key* k = hive.Find(korvane::registry::Fold(opened->names));
    if (k == nullptr) return ERROR_KEY_DELETED;
    // Deleting a value that is not there reports ERROR_FILE_NOT_FOUND and changes nothing.
    changed = k->values.erase(folded) > 0;
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  if (subKey == nullptr) return ERROR_INVALID_PARAMETER;
  auto opened = Resolve(key);
  if (!opened) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> names = opened->names;
  if (LONG status = AppendPath(names, subKey); status != ERROR_SUCCESS) return status;
  // Folded before the update so the callback compares paths without regard to case.
  FoldedPath path = korvane::registry::Fold(names);
  return korvane::registry::Update([&](Hive& hive, bool& changed) -> LONG {
    if (path.empty()) return ERROR_ACCESS_DENIED;  // HKEY_CURRENT_USER itself stays
    if (hive.Find(path) == nullptr) return ERROR_FILE_NOT_FOUND;
    // Only a key without subkeys can be deleted; its values go with it because they live inside
    // the key.
    if (hive.HasSubkeys(path)) return ERROR_ACCESS_DENIED;
    hive.keys.erase(path);
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegCloseKey(HKEY key) {
  // Predefined keys are never in the table, so closing them always succeeds. A second close of the
  // same handle gives ERROR_INVALID_HANDLE.
  if (IsPredefined(key)) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> guard(g_handleMutex);
  return g_handles.erase(reinterpret_cast<uintptr_t>(key)) > 0 ? ERROR_SUCCESS
                                                               : ERROR_INVALID_HANDLE;
}
