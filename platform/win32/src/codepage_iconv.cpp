// Code pages other than UTF-8 through glibc's iconv, one converter pair per thread and code page.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

#include "codepage_internal.h"
#include "wcrt.h"

namespace korvane::text::internal {

namespace {

std::string IconvName(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
      return "CP949";  // the Korean system this plug-in was made for
    case 20127:
      return "ASCII";
    case 51949:
      return "EUC-KR";
    case 20932:
      return "EUC-JP";
    case 1200:
      return "UTF-16LE";
    case 1201:
      return "UTF-16BE";
    default:
      break;
  }
  if (codePage >= 28591 && codePage <= 28599) return "ISO-8859-" + std::to_string(codePage - 28590);
  return "CP" + std::to_string(codePage);
}

struct Converters {
  iconv_t decode = reinterpret_cast<iconv_t>(-1);
  iconv_t encode = reinterpret_cast<iconv_t>(-1);
  bool Ok() const {
    return decode != reinterpret_cast<iconv_t>(-1) && encode != reinterpret_cast<iconv_t>(-1);
  }
};

// Thread-local so that no lock is needed; closed when the thread ends.
struct Cache {
  std::map<UINT, Converters> byCodePage;
  ~Cache() {
    for (auto& [cp, c] : byCodePage) {
      if (c.decode != reinterpret_cast<iconv_t>(-1)) iconv_close(c.decode);
      if (c.encode != reinterpret_cast<iconv_t>(-1)) iconv_close(c.encode);
    }
  }
};

const Converters* Get(UINT codePage) {
  thread_local Cache cache;
  auto it = cache.byCodePage.find(codePage);
  if (it == cache.byCodePage.end()) {
    Converters c;
    std::string name = IconvName(codePage);
    c.decode = iconv_open("UTF-16LE", name.c_str());
    c.encode = iconv_open(name.c_str(), "UTF-16LE");
    it = cache.byCodePage.emplace(codePage, c).first;
  }
  if (!it->second.Ok()) return nullptr;
  iconv(it->second.decode, nullptr, nullptr, nullptr, nullptr);
  iconv(it->second.encode, nullptr, nullptr, nullptr, nullptr);
  return &it->second;
}

// Runs cd over in; on a byte sequence it cannot convert, calls onError(position) which returns
// how many input bytes to skip after appending its replacement.
template <typename OnError>
std::string Run(iconv_t cd, std::string_view in, OnError onError) {
  std::string out;
  char buffer[1024];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (true) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    size_t r =
        left > 0 ? iconv(cd, &src, &left, &dst, &room) : iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r != static_cast<size_t>(-1)) {
      if (left == 0) {
        if (src == nullptr) break;
        src = nullptr;  // flush any shift state next round
      }
      continue;
    }
    if (errno == E2BIG) continue;
    if (left == 0) break;  // a failed flush: nothing more to read
    // EILSEQ or EINVAL (broken or cut-off sequence): replace and go on after it.
    size_t skip = std::min(left, onError(out, std::string_view(src, left)));
    src += skip;
    left -= skip;
  }
  return out;
}

std::u16string FromLE(const std::string& bytes) {
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return out;
}

void AppendLE(std::string& out, char16_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

std::optional<std::u16string> DecodeCodePage(UINT codePage, std::string_view in, bool* invalid) {
  const Converters* c = Get(codePage);
  if (c == nullptr) return std::nullopt;
  std::string le = Run(c->decode, in, [invalid](std::string& out, std::string_view) -> size_t {
    AppendLE(out, 0xFFFD);
    if (invalid) *invalid = true;
    return 1;
  });
  return FromLE(le);
}

std::optional<std::string> EncodeCodePage(UINT codePage, std::u16string_view in,
                                          std::string_view fallback, bool* usedFallback) {
  const Converters* c = Get(codePage);
  if (c == nullptr) return std::nullopt;
  std::string le;
  le.reserve(in.size() * 2);
  for (char16_t unit : in) AppendLE(le, unit);
  return Run(c->encode, le, [&](std::string& out, std::string_view rest) -> size_t {
    out.append(fallback.empty() ? std::string_view("?") : fallback);
    if (usedFallback) *usedFallback = true;
    // One replacement per character: a surrogate pair is skipped whole.
    if (rest.size() >= 4) {
      auto hi = static_cast<char16_t>(static_cast<unsigned char>(rest[0]) |
                                      (static_cast<unsigned char>(rest[1]) << 8));
      auto lo = static_cast<char16_t>(static_cast<unsigned char>(rest[2]) |
                                      (static_cast<unsigned char>(rest[3]) << 8));
      if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF) return 4;
    }
    return 2;
  });
}

}  // namespace korvane::text::internal
