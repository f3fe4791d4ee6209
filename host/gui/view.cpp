// The view of model space: drawing, pan and zoom, picking.
#include "view.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <korvane_text.h>

namespace cadhost::gui {
namespace {

constexpr int kDragThreshold = 4;  // pixels a press must move to be a drag
constexpr int kPickBox = 4;        // half the side of a click's pick box, in pixels

wxColour ColourOf(const std::string& color) { return wxColour(wxString::FromUTF8(color)); }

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
  Bind(wxEVT_MIDDLE_UP, [this](wxMouseEvent&) { m_panning = false; });
  Bind(wxEVT_RIGHT_UP, &DrawingView::OnRightUp, this);
  Bind(wxEVT_MOUSEWHEEL, &DrawingView::OnWheel, this);
  Bind(wxEVT_CHAR, &DrawingView::OnKey, this);
}

void DrawingView::SetScene(Scene scene) {
  m_scene = std::move(scene);
  if (!m_zoomed && !m_scene.empty) ZoomExtents();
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

void DrawingView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  DrawScene(*gc);
  DrawBand(*gc);
}

wxBitmap DrawingView::Snapshot() const {
  const wxSize size = GetClientSize();
  wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc)); gc) {
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    DrawScene(*gc);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

void DrawingView::DrawScene(wxGraphicsContext& gc) const {
  gc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (const plot::Item& item : m_scene.items) {
    if (auto* s = std::get_if<plot::Segment>(&item)) {
      gc.SetPen(wxPen(ColourOf(s->color), 1));
      const wxPoint a = PixelOf(s->from), b = PixelOf(s->to);
      gc.StrokeLine(a.x + 0.5, a.y + 0.5, b.x + 0.5, b.y + 0.5);
    } else if (auto* s = std::get_if<plot::Stroke>(&item)) {
      if (s->points.size() < 2) continue;
      gc.SetPen(wxPen(ColourOf(s->color), 1));
      wxGraphicsPath path = gc.CreatePath();
      wxPoint p = PixelOf(s->points[0]);
      path.MoveToPoint(p.x + 0.5, p.y + 0.5);
      for (size_t i = 1; i < s->points.size(); ++i) {
        p = PixelOf(s->points[i]);
        path.AddLineToPoint(p.x + 0.5, p.y + 0.5);
      }
      if (s->closed) path.CloseSubpath();
      gc.StrokePath(path);
    } else if (auto* c = std::get_if<plot::Circle>(&item)) {
      gc.SetPen(wxPen(ColourOf(c->color), 1));
      const wxPoint p = PixelOf(c->center);
      const double r = c->radius * m_scale;
      gc.DrawEllipse(p.x + 0.5 - r, p.y + 0.5 - r, 2 * r, 2 * r);
    } else if (auto* l = std::get_if<plot::Label>(&item)) {
      DrawLabel(gc, *l);
    }
  }
}

// As the plot's SVG: the font's em is the text height; texts too small to read are left out.
void DrawingView::DrawLabel(wxGraphicsContext& gc, const plot::Label& l) const {
  const double pixels = l.height * m_scale;
  if (pixels < 1.5 || l.text.empty()) return;
  wxFont font(wxFontInfo(wxSize(0, std::max(1, int(std::lround(pixels))))).FaceName("NanumGothic"));
  gc.SetFont(font, ColourOf(l.color));
  const wxString text = wxString::FromUTF8(korvane::text::Utf16ToUtf8(l.text));
  double w = 0, h = 0, descent = 0, leading = 0;
  gc.GetTextExtent(text, &w, &h, &descent, &leading);
  const double dx = l.anchor == plot::Label::kStart    ? 0
                    : l.anchor == plot::Label::kMiddle ? -w / 2
                                                       : -w;
  const double dy = l.baseline == plot::Label::kAlphabetic ? -(h - descent)
                    : l.baseline == plot::Label::kCentral  ? -h / 2
                                                           : 0;
  const wxPoint p = PixelOf(l.at);
  gc.PushState();
  gc.Translate(p.x, p.y);
  gc.Rotate(-l.rotation);
  gc.Scale(l.widthFactor > 0 ? l.widthFactor : 1, 1);
  gc.DrawText(text, dx, dy);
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
    m_center[0] -= (at.x - m_panFrom.x) / m_scale;
    m_center[1] += (at.y - m_panFrom.y) / m_scale;
    m_panFrom = at;
    Refresh();
  } else if (m_dragging) {
    if (m_pick == Pick::kNone) {  // at the command prompt the left button pans too
      m_center[0] -= (at.x - m_to.x) / m_scale;
      m_center[1] += (at.y - m_to.y) / m_scale;
    }
    m_to = at;
    Refresh();
  }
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

void DrawingView::OnMiddleDown(wxMouseEvent& event) {
  m_panning = true;
  m_panFrom = event.GetPosition();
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
