// The host's view of model space: the plot's scene drawn with pan and zoom, and the mouse as CAD
// users know it. A point prompt takes a click; a selection prompt takes a window (dragged
// left to right), a crossing (right to left) or a click (a crossing pick box); the right
// button is Enter. Picked points snap to a round step of about one pixel, so that what a click
// sends reads as the coordinates a person would type.
#pragma once

#include <functional>
#include <string>

#include <wx/wx.h>
#undef _T

#include <scene.h>

namespace cadhost::gui {

using plot::Point2;
using plot::Scene;

class DrawingView : public wxWindow {
 public:
  enum class Pick { kNone, kPoint, kSelection };

  // submit gets each answer line the mouse makes; keys typed here go to `typed`.
  DrawingView(wxWindow* parent, std::function<void(const std::string&)> submit,
              std::function<void(wxKeyEvent&)> typed);

  // A new scene; the view zooms to its extents the first time it has any.
  void SetScene(Scene scene);
  void ZoomExtents();
  void SetPick(Pick pick);
  Pick pick() const { return m_pick; }

  // Drawing coordinates and client pixels, both ways, and the snapped form of a point.
  wxPoint PixelOf(const Point2& p) const;
  Point2 WorldOf(const wxPoint& pixel) const;
  Point2 Snap(const Point2& p) const;
  double pixelsPerUnit() const { return m_scale; }

  // The view as it paints now, drawn into a bitmap of its size: a picture that does not depend
  // on what the display server shows (a virtual display may show stale pixels).
  wxBitmap Snapshot() const;

  // "x,y" as a point answer is written.
  static std::string FormatPoint(const Point2& p);

 private:
  void OnPaint(wxPaintEvent&);
  void OnSize(wxSizeEvent&);
  void OnLeftDown(wxMouseEvent&);
  void OnLeftUp(wxMouseEvent&);
  void OnMotion(wxMouseEvent&);
  void OnMiddleDown(wxMouseEvent&);
  void OnRightUp(wxMouseEvent&);
  void OnWheel(wxMouseEvent&);
  void OnKey(wxKeyEvent&);
  void DrawScene(wxGraphicsContext& gc) const;
  void DrawLabel(wxGraphicsContext& gc, const plot::Label& l) const;
  void DrawBand(wxGraphicsContext& gc) const;

  std::function<void(const std::string&)> m_submit;
  std::function<void(wxKeyEvent&)> m_typed;
  Scene m_scene;
  bool m_zoomed = false;
  Pick m_pick = Pick::kNone;
  double m_scale = 1;  // pixels per drawing unit
  Point2 m_center{};   // drawing point at the middle of the view
  bool m_dragging = false, m_panning = false;
  wxPoint m_from, m_to, m_panFrom;
};

}  // namespace cadhost::gui
