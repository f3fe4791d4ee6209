// The view of model space: drawing, pan and zoom, picking.
#include "view.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <curves.h>
#include <dbdatabase.h>
#include <korvane_text.h>
#include <plot.h>

#include "glyphs.h"

namespace cadhost::gui {
namespace {

constexpr int kDragThreshold = 4;  // pixels a press must move to be a drag
constexpr int kPickBox = 4;        // half the side of a click's pick box, in pixels

// Colour 7 is white on the dark background.
wxColour ColourOf(const plot::Pen& pen) {
  return wxColour(wxString::FromUTF8(plot::aciColor(pen.color, true)));
}

// Patterns finer than this many pixels a repeat are drawn continuous, as CAD programs do.
constexpr double kFinestPattern = 3;
constexpr size_t kMaxDashes = 20000;  // per mark; more is drawn continuous

// Whole numbers bare, others with as many digits as they need.
std::string Number(double v) {
  char buf[40];
  if (std::fabs(v) < 1e15 && v == std::round(v))
    std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
  else
    std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

DrawingView::DrawingView(wxWindow* parent, std::function<void(const std::string&)> submit,
                         std::function<void(wxKeyEvent&)> typed)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_submit(std::move(submit)),
      m_typed(std::move(typed)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCursor(wxCursor(wxCURSOR_CROSS));
  Bind(wxEVT_PAINT, &DrawingView::OnPaint, this);
  Bind(wxEVT_SIZE, &DrawingView::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &DrawingView::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &DrawingView::OnLeftUp, this);
  Bind(wxEVT_MOTION, &DrawingView::OnMotion, this);
  Bind(wxEVT_MIDDLE_DOWN, &DrawingView::OnMiddleDown, this);
  Bind(wxEVT_MIDDLE_UP, &DrawingView::OnMiddleUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    m_panning = false;
    m_dragging = false;
  });
  Bind(wxEVT_RIGHT_UP, &DrawingView::OnRightUp, this);
  Bind(wxEVT_MOUSEWHEEL, &DrawingView::OnWheel, this);
  Bind(wxEVT_CHAR, &DrawingView::OnKey, this);
}

// Tells the view whether the drawing changed since its scene was built; nothing else.
class DrawingView::Watch : public AcDbDatabaseReactor {
 public:
  AcDbDatabase* db = nullptr;
  bool changed = true;
  void objectAppended(const AcDbDatabase*, const AcDbObject*) override { changed = true; }
  void objectUnAppended(const AcDbDatabase*, const AcDbObject*) override { changed = true; }
  void objectReAppended(const AcDbDatabase*, const AcDbObject*) override { changed = true; }
  void objectModified(const AcDbDatabase*, const AcDbObject*) override { changed = true; }
  void objectErased(const AcDbDatabase*, const AcDbObject*, bool) override { changed = true; }
  void goodbye(const AcDbDatabase*) override {
    db = nullptr;
    changed = true;
  }
};

DrawingView::~DrawingView() {
  if (m_watch && m_watch->db) m_watch->db->removeReactor(m_watch.get());
}

void DrawingView::ShowDrawing(AcDbDatabase* db, bool rebuild) {
  if (!m_watch) m_watch = std::make_unique<Watch>();
  bool fresh = false;
  if (db != m_watch->db) {
    if (m_watch->db) m_watch->db->removeReactor(m_watch.get());
    m_watch->db = db;
    if (db) db->addReactor(m_watch.get());
    fresh = true;
  }
  if (!fresh && !rebuild && !m_watch->changed) return;
  m_watch->changed = false;
  if (fresh) m_zoomed = false;
  SetScene(db ? plot::sceneOfModelSpace(*db) : Scene{}, fresh);
}

void DrawingView::SetScene(Scene scene, bool whole) {
  m_scene = std::move(scene);
  ++m_scenes;
  m_index = std::make_unique<plot::SceneIndex>(m_scene);
  if (whole) m_zoomed = false;
  if (!m_zoomed && !m_scene.empty) ZoomExtents();
  // A picture cut short (nested blocks past the host's bound) says so where the coordinates go.
  if (!m_scene.error.empty())
    if (wxFrame* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
        frame && frame->GetStatusBar())
      frame->SetStatusText(wxString::FromUTF8("The view is incomplete: " + m_scene.error));
  Refresh();
}

void DrawingView::ZoomExtents() {
  const wxSize size = GetClientSize();
  if (m_scene.empty || size.x < 10 || size.y < 10) return;
  const double w = std::max(m_scene.max[0] - m_scene.min[0], 1e-9),
               h = std::max(m_scene.max[1] - m_scene.min[1], 1e-9);
  m_scale = 0.9 * std::min(size.x / w, size.y / h);
  m_center = {(m_scene.min[0] + m_scene.max[0]) / 2, (m_scene.min[1] + m_scene.max[1]) / 2};
  m_zoomed = true;
  Refresh();
}

void DrawingView::SetView(const Point2& center, double pixelsPerUnit) {
  m_center = center;
  m_scale = std::clamp(pixelsPerUnit, 1e-9, 1e9);
  m_zoomed = true;
  Refresh();
}

// The cursor of the view alone: a dialog that a command opens keeps its own.
void DrawingView::SetBusy(bool busy) {
  if (busy == m_busy) return;
  m_busy = busy;
  SetCursor(wxCursor(busy ? wxCURSOR_WAIT : wxCURSOR_CROSS));
  // The host works without returning to the event loop: Update() syncs with the display, so
  // the cursor shows now rather than after the work.
  if (busy && IsShownOnScreen()) Update();
}

const wxColour& DrawingView::Background() {
  static const wxColour dark(33, 40, 48);
  return dark;
}

void DrawingView::SetPick(Pick pick) {
  m_pick = pick;
  m_dragging = false;
  Refresh();
}

wxPoint DrawingView::PixelOf(const Point2& p) const {
  const wxSize size = GetClientSize();
  return wxPoint(int(std::lround(size.x / 2.0 + (p[0] - m_center[0]) * m_scale)),
                 int(std::lround(size.y / 2.0 - (p[1] - m_center[1]) * m_scale)));
}

Point2 DrawingView::WorldOf(const wxPoint& pixel) const {
  const wxSize size = GetClientSize();
  return {m_center[0] + (pixel.x - size.x / 2.0) / m_scale,
          m_center[1] - (pixel.y - size.y / 2.0) / m_scale};
}

// The step is the roundest of 1, 2 and 5 times a power of ten that is at least a pixel long.
Point2 DrawingView::Snap(const Point2& p) const {
  const double pixel = 1 / m_scale;
  double step = std::pow(10.0, std::floor(std::log10(pixel)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * step >= pixel) {
      step *= m;
      break;
    }
  return {std::round(p[0] / step) * step, std::round(p[1] / step) * step};
}

std::string DrawingView::FormatPoint(const Point2& p) { return Number(p[0]) + "," + Number(p[1]); }

wxPoint2DDouble DrawingView::At(const Point2& p) const {
  return {m_paintSize.x / 2.0 + (p[0] - m_center[0]) * m_scale,
          m_paintSize.y / 2.0 - (p[1] - m_center[1]) * m_scale};
}

void DrawingView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(Background()));
  dc.Clear();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  DrawScene(*gc, GetClientSize());
  DrawBand(*gc);
}

wxBitmap DrawingView::Snapshot(wxSize size) const {
  if (size == wxDefaultSize) size = GetClientSize();
  wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(Background()));
  dc.Clear();
  if (std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc)); gc) {
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    DrawScene(*gc, size);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// What the index finds in the visible rectangle and is at least a pixel across.
void DrawingView::DrawScene(wxGraphicsContext& gc, const wxSize& size) const {
  m_drawn = 0;
  m_paintSize = size;
  if (!m_index) return;
  plot::Box visible;
  const double margin = 2 / m_scale;
  visible.add(Point2{m_center[0] - size.x / 2.0 / m_scale - margin,
                     m_center[1] - size.y / 2.0 / m_scale - margin});
  visible.add(Point2{m_center[0] + size.x / 2.0 / m_scale + margin,
                     m_center[1] + size.y / 2.0 / m_scale + margin});
  gc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (size_t i : m_index->query(visible, 1 / m_scale)) {
    DrawItem(gc, m_scene.items[i]);
    ++m_drawn;
  }
}

namespace {

// A linetype's pieces in pixels, or the whole line when its pattern is too fine to see.
std::vector<std::vector<Point2>> Pieces(const std::vector<Point2>& pixels, bool closed,
                                        const plot::Pen& pen, double scale) {
  std::vector<double> pattern;
  if (plot::patternLength(pen.dashes) * scale >= kFinestPattern)
    for (double d : pen.dashes) pattern.push_back(d * scale);
  if (pattern.empty()) {
    std::vector<Point2> path = pixels;
    if (closed && !path.empty()) path.push_back(path.front());
    return {path};
  }
  return plot::dashed(pixels, closed, pattern, kMaxDashes);
}

}  // namespace

void DrawingView::DrawItem(wxGraphicsContext& gc, const plot::Item& item) const {
  auto stroke = [&](const std::vector<Point2>& world, bool closed, const plot::Pen& pen) {
    std::vector<Point2> pixels;
    pixels.reserve(world.size());
    for (const Point2& p : world) {
      const wxPoint2DDouble at = At(p);
      pixels.push_back({at.m_x, at.m_y});
    }
    gc.SetPen(wxPen(ColourOf(pen), 1));
    wxGraphicsPath path = gc.CreatePath();
    for (const auto& piece : Pieces(pixels, closed, pen, m_scale)) {
      if (piece.empty()) continue;
      path.MoveToPoint(piece[0][0], piece[0][1]);
      // A dot is a dash of no length: a pixel long, so that it shows.
      if (piece.size() == 1) path.AddLineToPoint(piece[0][0] + 1, piece[0][1]);
      for (size_t i = 1; i < piece.size(); ++i) path.AddLineToPoint(piece[i][0], piece[i][1]);
    }
    gc.StrokePath(path);
  };
  if (auto* s = std::get_if<plot::Segment>(&item)) {
    stroke({s->from, s->to}, false, s->pen);
  } else if (auto* s = std::get_if<plot::Stroke>(&item)) {
    stroke(s->points, s->closed, s->pen);
  } else if (auto* c = std::get_if<plot::Circle>(&item)) {
    if (!c->pen.dashes.empty()) {
      std::vector<Point2> pts;
      plot::arcPoints(c->center, c->radius, 0, 2 * M_PI, pts);
      pts.pop_back();
      stroke(pts, true, c->pen);
      return;
    }
    gc.SetPen(wxPen(ColourOf(c->pen), 1));
    const wxPoint2DDouble p = At(c->center);
    const double r = c->radius * m_scale;
    gc.DrawEllipse(p.m_x - r, p.m_y - r, 2 * r, 2 * r);
  } else if (auto* f = std::get_if<plot::Fill>(&item)) {
    wxGraphicsPath path = gc.CreatePath();
    for (const auto& loop : f->loops) {
      for (size_t i = 0; i < loop.size(); ++i) {
        const wxPoint2DDouble p = At(loop[i]);
        if (i == 0)
          path.MoveToPoint(p);
        else
          path.AddLineToPoint(p);
      }
      path.CloseSubpath();
    }
    gc.SetBrush(wxBrush(ColourOf(f->pen)));
    gc.FillPath(path, wxODDEVEN_RULE);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
  } else if (auto* d = std::get_if<plot::Dot>(&item)) {
    const wxPoint2DDouble p = At(d->at);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(ColourOf(d->pen)));
    gc.DrawEllipse(p.m_x - 1.5, p.m_y - 1.5, 3, 3);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
  } else if (auto* l = std::get_if<plot::Label>(&item)) {
    DrawLabel(gc, *l);
  }
}

// As the plot's SVG: glyphs laid out at a font of kFontSize pixels, then mapped by the text's
// own axes, so that both measure a text alike; texts too small to read are left out.
void DrawingView::DrawLabel(wxGraphicsContext& gc, const plot::Label& l) const {
  if (l.height() * m_scale < 1.5 || l.text.empty()) return;
  const std::string utf8 = korvane::text::Utf16ToUtf8(l.text);
  const double k = m_scale * plot::kEmPerHeight / plot::kFontSize;
  const wxPoint2DDouble p = At(l.at);
  const double m[6] = {l.xAxis[0] * k, -l.xAxis[1] * k, -l.yAxis[0] * k,
                       l.yAxis[1] * k, p.m_x,           p.m_y};
  const wxColour colour = ColourOf(l.pen);
  if (DrawTextLine(gc.GetNativeContext(), m, utf8, l.anchor, colour.Red() / 255.0,
                   colour.Green() / 255.0, colour.Blue() / 255.0))
    return;
  // Without Pango (another renderer): the toolkit's text, near enough.
  static const wxFont font(wxFontInfo(wxSize(0, int(plot::kFontSize))).FaceName(plot::kFontFamily));
  gc.SetFont(font, colour);
  const wxString text = wxString::FromUTF8(utf8);
  double w = 0, h = 0, descent = 0, leading = 0;
  gc.GetTextExtent(text, &w, &h, &descent, &leading);
  gc.PushState();
  gc.ConcatTransform(gc.CreateMatrix(m[0], m[1], m[2], m[3], m[4], m[5]));
  gc.DrawText(text,
              l.anchor == plot::Label::kStart    ? 0
              : l.anchor == plot::Label::kMiddle ? -w / 2
                                                 : -w,
              -(h - descent));
  gc.PopState();
}

// A window (left to right) is drawn solid, a crossing (right to left) dashed, as CAD does.
void DrawingView::DrawBand(wxGraphicsContext& gc) const {
  if (!m_dragging || m_pick != Pick::kSelection) return;
  const bool crossing = m_to.x < m_from.x;
  wxPen pen(crossing ? wxColour(0, 140, 0) : wxColour(0, 0, 200), 1,
            crossing ? wxPENSTYLE_SHORT_DASH : wxPENSTYLE_SOLID);
  gc.SetPen(pen);
  gc.SetBrush(wxBrush(crossing ? wxColour(0, 160, 0, 40) : wxColour(0, 0, 220, 40)));
  const wxRect r(m_from, m_to);
  gc.DrawRectangle(r.x + 0.5, r.y + 0.5, r.width, r.height);
}

void DrawingView::OnSize(wxSizeEvent& event) {
  if (!m_zoomed) ZoomExtents();
  Refresh();
  event.Skip();
}

void DrawingView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  m_from = m_to = event.GetPosition();
  m_dragging = true;
  if (!HasCapture()) CaptureMouse();
}

void DrawingView::OnMotion(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  if (m_panning) {
    PanTo(at);
  } else if (m_dragging) {
    if (m_pick == Pick::kNone) {  // at the command prompt the left button pans too
      m_center[0] -= (at.x - m_to.x) / m_scale;
      m_center[1] += (at.y - m_to.y) / m_scale;
    }
    m_to = at;
    Refresh();
  }
  ShowCoordinates(at);
}

void DrawingView::ShowCoordinates(const wxPoint& at) {
  const Point2 p = Snap(WorldOf(at));
  if (wxFrame* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
      frame && frame->GetStatusBar())
    frame->SetStatusText(wxString::FromUTF8(FormatPoint(p)));
}

void DrawingView::OnLeftUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  if (!m_dragging) return;
  m_dragging = false;
  m_to = event.GetPosition();
  Refresh();
  const bool moved =
      std::abs(m_to.x - m_from.x) > kDragThreshold || std::abs(m_to.y - m_from.y) > kDragThreshold;
  if (m_pick == Pick::kPoint) {
    if (!moved) m_submit(FormatPoint(Snap(WorldOf(m_to))));
  } else if (m_pick == Pick::kSelection) {
    wxPoint a = m_from, b = m_to;
    std::string kind = "W";
    if (!moved) {
      a = m_to - wxPoint(kPickBox, kPickBox);
      b = m_to + wxPoint(kPickBox, kPickBox);
      kind = "C";
    } else if (m_to.x < m_from.x) {
      kind = "C";
    }
    m_submit(kind + " " + FormatPoint(Snap(WorldOf(a))) + " " + FormatPoint(Snap(WorldOf(b))));
  }
}

// The drawing follows the mouse from where the button went down, not from the last motion
// seen: when painting is slow, motions are merged or lost and the pan still comes out whole.
void DrawingView::OnMiddleDown(wxMouseEvent& event) {
  m_panning = true;
  m_panFrom = event.GetPosition();
  m_panCenter = m_center;
  if (!HasCapture()) CaptureMouse();
}

void DrawingView::OnMiddleUp(wxMouseEvent& event) {
  if (!m_panning) return;
  PanTo(event.GetPosition());
  m_panning = false;
  if (HasCapture()) ReleaseMouse();
}

void DrawingView::PanTo(const wxPoint& at) {
  m_center = {m_panCenter[0] - (at.x - m_panFrom.x) / m_scale,
              m_panCenter[1] + (at.y - m_panFrom.y) / m_scale};
  Refresh();
}

void DrawingView::OnRightUp(wxMouseEvent&) {
  if (m_pick != Pick::kNone) m_submit("");
}

// The wheel zooms about the point under the cursor, which stays where it is.
void DrawingView::OnWheel(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  const Point2 before = WorldOf(at);
  const double factor = event.GetWheelRotation() > 0 ? 1.25 : 0.8;
  m_scale = std::clamp(m_scale * factor, 1e-9, 1e9);
  const Point2 after = WorldOf(at);
  m_center[0] += before[0] - after[0];
  m_center[1] += before[1] - after[1];
  m_zoomed = true;
  ShowCoordinates(at);
  Refresh();
}

void DrawingView::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && m_dragging) {
    m_dragging = false;
    if (HasCapture()) ReleaseMouse();
    Refresh();
    return;
  }
  m_typed(event);
}

}  // namespace cadhost::gui
