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

// Non-finite values are counted so that svgOf can refuse the picture afterwards.
std::string num(double v) {
  if (!std::isfinite(v)) ++t_nonFinite;
  char buf[32];
  // Four decimals; magnitudes under 5e-5 print as 0, so they never show as "-0.0000".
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
        // Other control characters, newlines among them, are dropped; the bytes of multi-byte
        // UTF-8 sequences are at least 0x80 and are kept.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out.push_back(c);
    }
  }
  return out;
}

// Numbers of a text's matrix: small factors keep their digits.
std::string sig(double v) {
  char buf[32];
  // Seven significant digits keep a factor such as 0.0012345, which %.4f would round to 0.0012.
  std::snprintf(buf, sizeof buf, "%.7g", std::fabs(v) < 1e-300 ? 0.0 : v);
  return buf;
}

// A linetype's pattern as an SVG dash array (dashes and gaps alternating, a dash first) and the
// offset that puts the pattern's start at the path's start. Dots are dashes of no length, which
// round caps draw as dots.
std::string dashAttributes(const std::vector<double>& pattern) {
  std::vector<std::pair<bool, double>> seq;  // dash?, length
  // Runs of the same kind merge; a zero counts as a dash, which round caps draw as a dot.
  for (double e : pattern) {
    const bool dash = e >= 0;
    if (!seq.empty() && seq.back().first == dash)
      seq.back().second += std::fabs(e);
    else
      seq.push_back({dash, std::fabs(e)});
  }
  // With one run only, a lone dash draws solid (no attributes) and a lone gap hides the stroke.
  if (seq.size() < 2) return seq.empty() || seq[0].first ? "" : " stroke-opacity=\"0\"";
  double offset = 0, period = 0;
  for (const auto& e : seq) period += e.second;
  // The negated test also catches a NaN period.
  if (!(period > 0)) return "";
  // The last run wraps onto the first, so the path starts partway into the merged run, by the
  // length of the old last run.
  if (seq.front().first == seq.back().first) {
    offset = seq.back().second;
    seq.front().second += seq.back().second;
    seq.pop_back();
  }
  if (!seq.front().first) {
    // The array must start with a dash, so a leading gap is rotated to the end and the offset
    // moves back by its length. Example: -2, 3, -1 merges to gap 3, dash 3 with offset 1, then
    // becomes "3,3" with offset (1 - 3 + 6) mod 6 = 4.
    offset = std::fmod(offset - seq.front().second + period, period);
    seq.push_back(seq.front());
    seq.erase(seq.begin());
  }
  std::string array;
  for (const auto& e : seq) array += (array.empty() ? "" : ",") + num(e.second);
  std::string out = " stroke-dasharray=\"" + array + "\"";
  if (offset > 0) out += " stroke-dashoffset=\"" + num(offset) + "\"";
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
  void operator()(const Fill& f);
  void operator()(const Dot& d);
  void operator()(const Label& l);

 private:
  // Page coordinates: x from the left margin, y measured down from the top, so model y is flipped.
  std::string page(const Point2& p) const { return num(p[0] - m_minX) + "," + num(m_maxY - p[1]); }
  double x(const Point2& p) const { return p[0] - m_minX; }
  double y(const Point2& p) const { return m_maxY - p[1]; }
  std::string stroke(const Pen& pen) const {
    return "stroke=\"" + aciColor(pen.color) + "\"" + dashAttributes(pen.dashes);
  }

  const Scene& m_scene;
  std::ostringstream m_out;
  // run replaces m_line before anything is drawn.
  double m_minX = 0, m_maxY = 0, m_line = 0.1;
};

void Writer::operator()(const Segment& s) {
  m_out << "<line x1=\"" << num(x(s.from)) << "\" y1=\"" << num(y(s.from)) << "\" x2=\""
        << num(x(s.to)) << "\" y2=\"" << num(y(s.to)) << "\" " << stroke(s.pen) << "/>\n";
}

void Writer::operator()(const Stroke& s) {
  if (s.points.empty()) return;
  std::string points;
  for (const Point2& p : s.points) points += page(p) + " ";
  // Drops the space after the last point.
  points.pop_back();
  m_out << "<" << (s.closed ? "polygon" : "polyline") << " points=\"" << points
        << "\" fill=\"none\" " << stroke(s.pen) << "/>\n";
}

void Writer::operator()(const Circle& c) {
  m_out << "<circle cx=\"" << num(x(c.center)) << "\" cy=\"" << num(y(c.center)) << "\" r=\""
        << num(c.radius) << "\" fill=\"none\" " << stroke(c.pen) << "/>\n";
}

void Writer::operator()(const Fill& f) {
  std::string d;
  for (const auto& loop : f.loops) {
    // Loops become subpaths of one path; with evenodd, a loop inside another cuts a hole.
    if (loop.empty()) continue;
    d += d.empty() ? "M" : " M";
    for (size_t i = 0; i < loop.size(); ++i) d += (i ? " " : "") + page(loop[i]);
    d += " Z";
  }
  if (d.empty()) return;
  m_out << "<path d=\"" << d << "\" fill=\"" << aciColor(f.pen.color)
        << "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
}

void Writer::operator()(const Dot& d) {
  // A dot is a filled circle whose radius is one line width, so it is twice as wide as a stroke.
  m_out << "<circle cx=\"" << num(x(d.at)) << "\" cy=\"" << num(y(d.at)) << "\" r=\"" << num(m_line)
        << "\" fill=\"" << aciColor(d.pen.color) << "\" stroke=\"none\"/>\n";
}

// The text's own axes become the matrix of a font kFontSize units tall; the page flips y.
void Writer::operator()(const Label& l) {
  static const char* anchors[] = {"start", "middle", "end"};
  const double k = kEmPerHeight / kFontSize;
  // SVG maps font (x, y) to (a x + c y + e, b x + d y + f). The first column is the text's x axis
  // with y negated for the page; SVG text has y downward, so the second column is the text's y
  // axis negated and then flipped, giving -yAxis[0], yAxis[1].
  m_out << "<text transform=\"matrix(" << sig(l.xAxis[0] * k) << " " << sig(-l.xAxis[1] * k) << " "
        << sig(-l.yAxis[0] * k) << " " << sig(l.yAxis[1] * k) << " " << num(x(l.at)) << " "
        << num(y(l.at)) << ")\" font-size=\"" << kFontSize << "\"";
  // start is SVG's default, so it is not written.
  if (l.anchor != Label::kStart) m_out << " text-anchor=\"" << anchors[l.anchor] << "\"";
  m_out << " fill=\"" << aciColor(l.pen.color) << "\">" << xml(l.text) << "</text>\n";
}

std::string Writer::run() {
  double w = 100, h = 100;
  if (!m_scene.empty) {
    // Example: a scene 200 wide and 100 tall gets a margin of 200 × 0.05 + 1 = 11, a page of 222
    // by 122 from x −11 with top y 111, a line width of 0.222 and a picture of 888 by 488.
    double margin =
        std::max(m_scene.max[0] - m_scene.min[0], m_scene.max[1] - m_scene.min[1]) * 0.05 + 1;
    m_minX = m_scene.min[0] - margin;
    m_maxY = m_scene.max[1] + margin;
    w = m_scene.max[0] - m_scene.min[0] + 2 * margin;
    h = m_scene.max[1] - m_scene.min[1] + 2 * margin;
  }
  // Lines a thousandth of the picture wide, whatever its scale.
  m_line = std::max(w, h) / 1000;
  // The width is four units per page unit, up to 2000; the height keeps the page's aspect.
  m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << num(w) << " " << num(h)
        << "\" width=\"" << num(std::min(2000.0, w * 4)) << "\" height=\""
        << num(std::min(2000.0, w * 4) * h / w) << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<g stroke-width=\"" << num(m_line) << "\" stroke-linecap=\"round\" font-family=\""
        << kFontFamily << ", 'Nanum Gothic', sans-serif\">\n";
  // std::visit calls the overload for each item's kind in scene order, so later items paint over
  // earlier ones.
  for (const Item& item : m_scene.items) std::visit(*this, item);
  m_out << "</g>\n</svg>\n";
  return m_out.str();
}

}  // namespace

std::string svgOfModelSpace(const AcDbDatabase& db) { return svgOfScene(sceneOfModelSpace(db)); }

std::string svgOfScene(const Scene& scene) { return Writer(scene).run(); }

cadhost::Result<std::string> svgOf(const AcDbDatabase& db, uint64_t expansionLimit) {
  // Entities with non-finite numbers are refused before any scene is built, and the first one's
  // handle is named.
  if (const AcDbEntity* e = arxhost::firstNonFiniteEntity(db, db.modelSpaceId()))
    return cadhost::Status::Error("entity " + dxf::hex(e->handle().value()) +
                                  " holds a number that is not finite (nan or infinity)");
  const Scene scene = sceneOfModelSpace(db, expansionLimit);
  if (!scene.error.empty()) return cadhost::Status::Error(scene.error);
  // The counter belongs to the thread and is reset only here; svgOfScene never checks it.
  t_nonFinite = 0;
  std::string svg = Writer(scene).run();
  // Numbers that became non-finite while mapping (an overflowed block scale, say) are caught by
  // num as they are written.
  if (t_nonFinite)
    return cadhost::Status::Error(
        "the picture of model space has a number that is not finite "
        "(nan or infinity), out of the range of its entities' sizes");
  return svg;
}

cadhost::Status writeSvg(const AcDbDatabase& db, const std::string& path, uint64_t expansionLimit) {
  cadhost::Result<std::string> svg = svgOf(db, expansionLimit);
  // On failure the message carries the path, and no file is written.
  if (!svg) return cadhost::Status::Error(path + ": " + svg.message() + "; nothing was written");
  return dxf::writeFileAtomically(path, svg.value());
}

}  // namespace plot
