// The host's view of model space: the plot's scene drawn with pan and zoom on a dark background,
// as CAD programs show model space, and the mouse as CAD users know it. Painting asks the
// scene's index for what the visible rectangle holds and leaves out what is smaller than a
// pixel; an idle window does no work. A point prompt takes a click; a selection prompt takes a
// window (dragged left to right), a crossing (right to left) or a click (a crossing pick box); the
// right button is Enter. Picked points snap to a round step of about one pixel, so that what a
// click sends reads as the coordinates a person would type.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/wx.h>
#undef _T

#include <scene.h>
#include <scene_index.h>

class AcDbDatabase;

namespace cadhost::gui {

using plot::Point2;
using plot::Scene;

class DrawingView : public wxWindow {
 public:
  enum class Pick { kNone, kPoint, kSelection };

  // submit gets each answer line the mouse makes; keys typed here go to `typed`.
  DrawingView(wxWindow* parent, std::function<void(const std::string&)> submit,
              std::function<void(wxKeyEvent&)> typed);

  ~DrawingView() override;

  // Follows a drawing: its scene is built again only when the database reports a change, so an
  // idle window costs nothing. A drawing shown for the first time (after OPEN, NEW, DOC) is
  // zoomed to show it whole. `rebuild` builds the scene again whatever the database said.
  void ShowDrawing(AcDbDatabase* db, bool rebuild = false);
  // A new scene; the view zooms to its extents when `whole`, or the first time it has any.
  void SetScene(Scene scene, bool whole = false);
  const Scene& scene() const { return m_scene; }
  // How many scenes the view has been given (built) so far.
  size_t scenes() const { return m_scenes; }
  void ZoomExtents();
  // The view's centre (a drawing point) and scale, as a wheel or a pan leaves them.
  void SetView(const Point2& center, double pixelsPerUnit);
  Point2 center() const { return m_center; }
  // The host works on a command: the view shows the busy cursor until it waits again.
  void SetBusy(bool busy);
  bool busy() const { return m_busy; }
  void SetPick(Pick pick);
  Pick pick() const { return m_pick; }

  // Drawing coordinates and client pixels, both ways, and the snapped form of a point.
  wxPoint PixelOf(const Point2& p) const;
  Point2 WorldOf(const wxPoint& pixel) const;
  Point2 Snap(const Point2& p) const;
  double pixelsPerUnit() const { return m_scale; }

  // The view as it paints now, drawn into a bitmap of its size (or of `size`, about the same
  // centre and at the same scale): a picture that does not depend on what the display server
  // shows (a virtual display may show stale pixels).
  wxBitmap Snapshot(wxSize size = wxDefaultSize) const;
  // How many items the last paint drew.
  size_t drawnItems() const { return m_drawn; }

  static const wxColour& Background();

  // "x,y" as a point answer is written.
  static std::string FormatPoint(const Point2& p);

 private:
  void OnPaint(wxPaintEvent&);
  void OnSize(wxSizeEvent&);
  void OnLeftDown(wxMouseEvent&);
  void OnLeftUp(wxMouseEvent&);
  void OnMotion(wxMouseEvent&);
  void OnMiddleDown(wxMouseEvent&);
  void OnMiddleUp(wxMouseEvent&);
  void PanTo(const wxPoint& at);
  void ShowCoordinates(const wxPoint& at);
  void OnRightUp(wxMouseEvent&);
  void OnWheel(wxMouseEvent&);
  void OnKey(wxKeyEvent&);
  void DrawScene(wxGraphicsContext& gc, const wxSize& size) const;
  void DrawItem(wxGraphicsContext& gc, const plot::Item& item) const;
  void DrawLabel(wxGraphicsContext& gc, const plot::Label& l) const;
  wxPoint2DDouble At(const Point2& p) const;
  mutable wxSize m_paintSize;  // of the picture being drawn
  void DrawBand(wxGraphicsContext& gc) const;

  std::function<void(const std::string&)> m_submit;
  std::function<void(wxKeyEvent&)> m_typed;
  class Watch;
  std::unique_ptr<Watch> m_watch;
  Scene m_scene;
  std::unique_ptr<plot::SceneIndex> m_index;
  mutable size_t m_drawn = 0;
  bool m_zoomed = false;
  bool m_busy = false;
  size_t m_scenes = 0;
  Pick m_pick = Pick::kNone;
  double m_scale = 1;  // pixels per drawing unit
  Point2 m_center{};   // drawing point at the middle of the view
  bool m_dragging = false, m_panning = false;
  wxPoint m_from, m_to, m_panFrom;
  Point2 m_panCenter{};  // the centre when the middle button went down
};

}  // namespace cadhost::gui
