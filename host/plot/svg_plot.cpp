// Model space as SVG: the scene of model space mapped to page coordinates (y flipped).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <unistd.h>

#include <arx_db.h>
#include <korvane_text.h>

#include "atomic_file.h"
#include "objects_out.h"
#include "plot.h"
#include "scene.h"

namespace plot {
namespace {

// Numbers of the picture that were nan or infinite (an overflow of a block's scale, say): the
// picture is then refused, however the number came about.
thread_local int t_nonFinite = 0;

std::string num(double v) {
  if (!std::isfinite(v)) ++t_nonFinite;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
  std::string s(buf);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string xml(std::u16string_view text) {
  std::string s = korvane::text::Utf16ToUtf8(text), out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out.push_back(c);
    }
  }
  return out;
}

// The scene on an SVG page: drawing coordinates shifted by the margin, y flipped.
class Writer {
 public:
  explicit Writer(const Scene& scene) : m_scene(scene) {}
  std::string run();
  void operator()(const Segment& s);
  void operator()(const Stroke& s);
  void operator()(const Circle& c);
  void operator()(const Label& l);

 private:
  std::string page(const Point2& p) const { return num(p[0] - m_minX) + "," + num(m_maxY - p[1]); }
  double x(const Point2& p) const { return p[0] - m_minX; }
  double y(const Point2& p) const { return m_maxY - p[1]; }

  const Scene& m_scene;
  std::ostringstream m_out;
  double m_minX = 0, m_maxY = 0;
};

void Writer::operator()(const Segment& s) {
  m_out << "<line x1=\"" << num(x(s.from)) << "\" y1=\"" << num(y(s.from)) << "\" x2=\""
        << num(x(s.to)) << "\" y2=\"" << num(y(s.to)) << "\" stroke=\"" << s.color << "\"/>\n";
}

void Writer::operator()(const Stroke& s) {
  if (s.points.empty()) return;
  std::string points;
  for (const Point2& p : s.points) points += page(p) + " ";
  points.pop_back();
  m_out << "<" << (s.closed ? "polygon" : "polyline") << " points=\"" << points
        << "\" fill=\"none\" stroke=\"" << s.color << "\"/>\n";
}

void Writer::operator()(const Circle& c) {
  m_out << "<circle cx=\"" << num(x(c.center)) << "\" cy=\"" << num(y(c.center)) << "\" r=\""
        << num(c.radius) << "\" fill=\"none\" stroke=\"" << c.color << "\"/>\n";
}

// Turned by its rotation about the reference point; the anchor and baseline place the text.
void Writer::operator()(const Label& l) {
  static const char* anchors[] = {"start", "middle", "end"};
  m_out << "<text x=\"0\" y=\"0\" transform=\"translate(" << num(x(l.at)) << " " << num(y(l.at))
        << ") rotate(" << num(-l.rotation * 180.0 / M_PI) << ") scale(" << num(l.widthFactor)
        << " 1)\" font-size=\"" << num(l.height) << "\" text-anchor=\"" << anchors[l.anchor]
        << "\"";
  if (l.baseline == Label::kCentral) m_out << " dominant-baseline=\"central\"";
  if (l.baseline == Label::kHanging) m_out << " dominant-baseline=\"hanging\"";
  m_out << " fill=\"" << l.color << "\">" << xml(l.text) << "</text>\n";
}

std::string Writer::run() {
  double w = 100, h = 100;
  if (!m_scene.empty) {
    double margin =
        std::max(m_scene.max[0] - m_scene.min[0], m_scene.max[1] - m_scene.min[1]) * 0.05 + 1;
    m_minX = m_scene.min[0] - margin;
    m_maxY = m_scene.max[1] + margin;
    w = m_scene.max[0] - m_scene.min[0] + 2 * margin;
    h = m_scene.max[1] - m_scene.min[1] + 2 * margin;
  }
  m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << num(w) << " " << num(h)
        << "\" width=\"" << num(std::min(2000.0, w * 4)) << "\" height=\""
        << num(std::min(2000.0, w * 4) * h / w) << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        // Lines a thousandth of the picture wide, whatever its scale.
        << "<g stroke-width=\"" << num(std::max(w, h) / 1000)
        << "\" stroke-linecap=\"round\" font-family=\"NanumGothic, 'Nanum Gothic', sans-serif\">\n";
  for (const Item& item : m_scene.items) std::visit(*this, item);
  m_out << "</g>\n</svg>\n";
  return m_out.str();
}

}  // namespace

std::string svgOfModelSpace(const AcDbDatabase& db) {
  const Scene scene = sceneOfModelSpace(db);
  return Writer(scene).run();
}

cadhost::Result<std::string> svgOf(const AcDbDatabase& db) {
  if (const AcDbEntity* e = arxhost::firstNonFiniteEntity(db, db.modelSpaceId()))
    return cadhost::Status::Error("entity " + dxf::hex(e->handle().value()) +
                                  " holds a number that is not finite (nan or infinity)");
  t_nonFinite = 0;
  std::string svg = svgOfModelSpace(db);
  if (t_nonFinite)
    return cadhost::Status::Error(
        "the picture of model space has a number that is not finite "
        "(nan or infinity), out of the range of its entities' sizes");
  return svg;
}

cadhost::Status writeSvg(const AcDbDatabase& db, const std::string& path) {
  cadhost::Result<std::string> svg = svgOf(db);
  if (!svg) return cadhost::Status::Error(path + ": " + svg.message() + "; nothing was written");
  return dxf::writeFileAtomically(path, svg.value());
}

}  // namespace plot
