// The view of cadhost --gui against the plot: the fixtures of every entity kind drawn by the view
// and rasterised from the plot's SVG (rsvg-convert) cover the same pixels, and every text's box
// agrees within a pixel. Also the view's mouse: a pan and a wheel zoom, and what it does when
// the drawing changes or is replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <arx_db.h>
#include <dxf.h>
#include <plot.h>
#include <scene.h>

#include "gui/host_window.h"
#include "gui/view.h"
#include "gui_fixture.h"

namespace {

using cadhost::gui::DrawingView;

std::unique_ptr<AcDbDatabase> open(const std::string& name) {
  auto db = dxf::readFile(std::string(KORVANE_PLOT_FIXTURES) + "/" + name + ".dxf");
  EXPECT_TRUE(db) << db.message();
  return db ? std::move(db).value() : nullptr;
}

// A frame with a status bar and the view filling it, of this client size.
struct ViewFrame {
  wxFrame* frame;
  DrawingView* view;
  explicit ViewFrame(wxSize size) {
    frame = new wxFrame(nullptr, wxID_ANY, "view");
    frame->CreateStatusBar();
    view = new DrawingView(
        frame, [](const std::string&) {}, [](wxKeyEvent&) {});
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    frame->SetClientSize(size.x, size.y + frame->GetStatusBar()->GetSize().y);
    frame->Layout();
    guitest::WaitFor([&] { return view->GetClientSize().x > 0; }, 3000);
  }
  ~ViewFrame() { frame->Destroy(); }
};

// Pixels of a picture that differ from its background (the top left pixel) by more than a
// third of the range in any channel: the ink.
struct Ink {
  wxImage image;
  unsigned char bg[3];
  explicit Ink(wxImage img) : image(std::move(img)) {
    for (int k = 0; k < 3; ++k) bg[k] = image.GetData()[k];
  }
  bool at(int x, int y) const {
    const unsigned char* p = image.GetData() + 3 * (size_t(y) * image.GetWidth() + x);
    for (int k = 0; k < 3; ++k)
      if (std::abs(int(p[k]) - int(bg[k])) > 85) return true;
    return false;
  }
  // The box of the ink within r; empty when there is none.
  wxRect box(wxRect r) const {
    r.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x)
        if (at(x, y)) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    return x1 < 0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
  }
};

// The plot's page of a scene as the SVG writer lays it out, rasterised at `width` pixels.
struct PlotPicture {
  double minX = 0, maxY = 0, w = 0, h = 0, scale = 0;
  wxImage image;
  PlotPicture(const plot::Scene& scene, int width, const std::string& name) {
    const double margin =
        std::max(scene.max[0] - scene.min[0], scene.max[1] - scene.min[1]) * 0.05 + 1;
    minX = scene.min[0] - margin;
    maxY = scene.max[1] + margin;
    w = scene.max[0] - scene.min[0] + 2 * margin;
    h = scene.max[1] - scene.min[1] + 2 * margin;
    scale = width / w;
    const std::string base = std::string(KORVANE_BINARY_DIR) + "/tests/host/gui/" + name + "." +
                             std::to_string(getpid());
    std::ofstream(base + ".svg") << plot::svgOfScene(scene);
    const std::string command = "rsvg-convert -b white -w " + std::to_string(width) + " -o " +
                                base + ".png " + base + ".svg";
    EXPECT_EQ(0, std::system(command.c_str())) << command;
    image.LoadFile(wxString::FromUTF8(base + ".png"), wxBITMAP_TYPE_PNG);
    if (image.HasAlpha()) image.ClearAlpha();
    std::remove((base + ".svg").c_str());
    std::remove((base + ".png").c_str());
  }
  plot::Point2 center() const { return {minX + w / 2, maxY - h / 2}; }
  wxSize size() const { return image.IsOk() ? image.GetSize() : wxSize(); }
};

// The view set to show exactly the plot's page, pixel for pixel, and what it paints.
wxImage ViewPicture(const plot::Scene& scene, const PlotPicture& page) {
  ViewFrame f(page.size());
  f.view->SetScene(scene);
  f.view->SetView(page.center(), page.scale);
  return f.view->Snapshot(page.size()).ConvertToImage();
}

wxRect PixelBox(const plot::Box& b, const PlotPicture& page, int grow) {
  const wxPoint a(int(std::floor((b.min[0] - page.minX) * page.scale)),
                  int(std::floor((page.maxY - b.max[1]) * page.scale)));
  const wxPoint c(int(std::ceil((b.max[0] - page.minX) * page.scale)),
                  int(std::ceil((page.maxY - b.min[1]) * page.scale)));
  return wxRect(a, c).Inflate(grow);
}

std::string Describe(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

void ExpectSameBox(const wxRect& view, const wxRect& plot, int tolerance) {
  EXPECT_FALSE(plot.IsEmpty()) << "nothing plotted";
  EXPECT_FALSE(view.IsEmpty()) << "nothing in the view";
  EXPECT_LE(std::abs(view.GetLeft() - plot.GetLeft()), tolerance);
  EXPECT_LE(std::abs(view.GetTop() - plot.GetTop()), tolerance);
  EXPECT_LE(std::abs(view.GetRight() - plot.GetRight()), tolerance);
  EXPECT_LE(std::abs(view.GetBottom() - plot.GetBottom()), tolerance);
  if (::testing::Test::HasFailure())
    std::cerr << "view " << Describe(view) << " plot " << Describe(plot) << "\n";
}

// Every text of the fixtures, one at a time: the box of its glyphs in the window and on the plot.
TEST(ViewAgainstPlot, EveryTextHasTheSameBox) {
  GUI_TEST_START();
  for (const char* fixture : {"texts", "text_codes", "dimension"}) {
    SCOPED_TRACE(fixture);
    auto db = open(fixture);
    ASSERT_TRUE(db);
    const plot::Scene scene = plot::sceneOfModelSpace(*db);
    size_t labels = 0;
    for (const plot::Item& item : scene.items) {
      const auto* label = std::get_if<plot::Label>(&item);
      if (!label) continue;
      ++labels;
      SCOPED_TRACE(std::string(label->text.begin(), label->text.end()));
      plot::Scene one = scene;  // the same page, this text alone on it
      one.items = {item};
      const PlotPicture page(one, 1000, fixture);
      ASSERT_TRUE(page.image.IsOk());
      const wxImage view = ViewPicture(one, page);
      const wxRect region = PixelBox(plot::boxOf(item), page, 4);
      ExpectSameBox(Ink(view).box(region), Ink(page.image).box(region), 1);
    }
    EXPECT_GT(labels, 0u);
  }
}

// Every fixture whole: the view and the plot put ink in the same place (lines are a pixel wide
// in both; the plot's dots and line ends are round).
TEST(ViewAgainstPlot, EveryKindOfEntityCoversTheSamePixels) {
  GUI_TEST_START();
  for (const char* fixture : {"arc", "ellipse", "spline", "hatch_solid", "hatch_pattern", "solid",
                              "point", "bulge", "dimension", "linetypes", "layers"}) {
    SCOPED_TRACE(fixture);
    auto db = open(fixture);
    ASSERT_TRUE(db);
    const plot::Scene scene = plot::sceneOfModelSpace(*db);
    const PlotPicture page(scene, 800, fixture);
    ASSERT_TRUE(page.image.IsOk());
    const wxImage view = ViewPicture(scene, page);
    const wxRect all(wxPoint(0, 0), page.size());
    ExpectSameBox(Ink(view).box(all), Ink(page.image).box(all), 2);
    // Wherever the plot has ink, the view has some within two pixels.
    const Ink plotted(page.image), shown(view);
    int missing = 0, inked = 0;
    for (int y = 2; y < page.size().y - 2; ++y)
      for (int x = 2; x < page.size().x - 2; ++x) {
        if (!plotted.at(x, y)) continue;
        ++inked;
        if (shown.box(wxRect(x - 2, y - 2, 5, 5)).IsEmpty()) ++missing;
      }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(0, missing) << "of " << inked;
  }
}

// Colour 7 is white on the dark view and black on the white plot.
TEST(ViewAgainstPlot, ModelSpaceIsDarkAndColourSevenWhite) {
  GUI_TEST_START();
  auto db = open("point");
  ASSERT_TRUE(db);
  const plot::Scene scene = plot::sceneOfModelSpace(*db);
  const PlotPicture page(scene, 400, "colours");
  const wxImage view = ViewPicture(scene, page);
  const wxColour bg = DrawingView::Background();
  EXPECT_EQ(bg.Red(), view.GetRed(0, 0));
  EXPECT_EQ(bg.Blue(), view.GetBlue(0, 0));
  EXPECT_LT(bg.Red() + bg.Green() + bg.Blue(), 200);
  // The line of the fixture (colour 7) across the middle of the page.
  const plot::Point2 mid{15, 10};
  const int x = int((mid[0] - page.minX) * page.scale), y = int((page.maxY - mid[1]) * page.scale);
  int brightest = 0, darkest = 255 * 3;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      brightest = std::max(brightest, view.GetRed(x + dx, y + dy) + view.GetGreen(x + dx, y + dy) +
                                          view.GetBlue(x + dx, y + dy));
      darkest = std::min(darkest, page.image.GetRed(x + dx, y + dy) +
                                      page.image.GetGreen(x + dx, y + dy) +
                                      page.image.GetBlue(x + dx, y + dy));
    }
  EXPECT_GT(brightest, 600);
  EXPECT_LT(darkest, 500);  // the plot's lines are thin: a grey at this size, but dark
}

wxMouseEvent Mouse(wxEventType type, DrawingView* view, wxPoint at, int rotation = 0) {
  wxMouseEvent e(type);
  e.SetEventObject(view);
  e.SetId(view->GetId());
  e.m_x = at.x;
  e.m_y = at.y;
  e.m_wheelRotation = rotation;
  e.m_wheelDelta = 120;
  e.m_middleDown = type != wxEVT_MIDDLE_UP;
  return e;
}

// A slow paint merges or loses motions: the pan still follows the mouse all the way, from where
// the button went down to where it came up.
TEST(ViewMouse, MiddleButtonPanMovesByTheWholeMovement) {
  GUI_TEST_START();
  ViewFrame f(wxSize(600, 400));
  f.view->SetView({0, 0}, 2);
  const struct {
    const char* name;
    std::vector<wxPoint> motions;
  } cases[] = {{"no motion seen", {}},
               {"one motion midway", {wxPoint(200, 120)}},
               {"motions out of step", {wxPoint(150, 110), wxPoint(120, 100), wxPoint(280, 140)}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.view->SetView({0, 0}, 2);
    auto down = Mouse(wxEVT_MIDDLE_DOWN, f.view, wxPoint(100, 100));
    f.view->GetEventHandler()->ProcessEvent(down);
    for (const wxPoint& at : c.motions) {
      auto move = Mouse(wxEVT_MOTION, f.view, at);
      f.view->GetEventHandler()->ProcessEvent(move);
    }
    auto up = Mouse(wxEVT_MIDDLE_UP, f.view, wxPoint(300, 150));
    f.view->GetEventHandler()->ProcessEvent(up);
    // 200 pixels right and 50 down at 2 pixels a unit: the centre moves 100 left, 25 up.
    EXPECT_NEAR(-100, f.view->center()[0], 1e-9);
    EXPECT_NEAR(25, f.view->center()[1], 1e-9);
  }
}

// The status bar shows the point under the cursor as a click would send it; a wheel step
// changes how finely that reads, and the status bar follows.
TEST(ViewMouse, StatusBarFollowsAWheelZoom) {
  GUI_TEST_START();
  ViewFrame f(wxSize(600, 400));
  f.view->SetView({1234.5678, 876.54321}, 0.01);
  const wxPoint at(211, 133);
  auto move = Mouse(wxEVT_MOTION, f.view, at);
  move.m_middleDown = false;
  f.view->GetEventHandler()->ProcessEvent(move);
  const wxString before = f.frame->GetStatusBar()->GetStatusText();
  for (int i = 0; i < 12; ++i) {
    auto wheel = Mouse(wxEVT_MOUSEWHEEL, f.view, at, 120);
    wheel.m_middleDown = false;
    f.view->GetEventHandler()->ProcessEvent(wheel);
  }
  const std::string expected = DrawingView::FormatPoint(f.view->Snap(f.view->WorldOf(at)));
  EXPECT_NE(before.utf8_string(), expected);  // the zoom changed what the point reads as
  EXPECT_EQ(expected, f.frame->GetStatusBar()->GetStatusText().utf8_string());
}

AcDbObjectId AppendLine(AcDbDatabase& db, double x) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(Acad::eOk, acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite));
  auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 1, 0));
  AcDbObjectId id;
  ms->appendAcDbEntity(id, line);
  line->close();
  ms->close();
  return id;
}

// The view follows a drawing: no work while it does not change, the change when it does, and
// a drawing that replaces it shown whole.
TEST(ViewDrawing, RebuildsOnChangeOnlyAndShowsANewDrawingWhole) {
  GUI_TEST_START();
  ViewFrame f(wxSize(600, 400));
  auto first = open("arc");
  auto second = open("spline");
  ASSERT_TRUE(first && second);
  acdbHostApplicationServices()->setWorkingDatabase(first.get());
  f.view->ShowDrawing(first.get());
  const plot::Scene& shown = f.view->scene();
  EXPECT_NEAR((shown.min[0] + shown.max[0]) / 2, f.view->center()[0], 1e-9);
  // Idle: asked again and again, the scene is the one built before.
  const size_t built = f.view->scenes();
  for (int i = 0; i < 100; ++i) f.view->ShowDrawing(first.get());
  EXPECT_EQ(built, f.view->scenes());
  // A change: the scene is built again with it.
  const size_t before = f.view->scene().items.size();
  AppendLine(*first, 100);
  f.view->ShowDrawing(first.get());
  EXPECT_EQ(built + 1, f.view->scenes());
  EXPECT_EQ(before + 1, f.view->scene().items.size());
  // Panned and zoomed far away; then another drawing (OPEN) is shown whole.
  f.view->SetView({5000, 5000}, 100);
  acdbHostApplicationServices()->setWorkingDatabase(second.get());
  f.view->ShowDrawing(second.get());
  const plot::Scene& now = f.view->scene();
  EXPECT_NEAR((now.min[0] + now.max[0]) / 2, f.view->center()[0], 1e-9);
  EXPECT_NEAR((now.min[1] + now.max[1]) / 2, f.view->center()[1], 1e-9);
  EXPECT_LT(f.view->pixelsPerUnit(), 100);
  // The same address for a new drawing after the old one is gone still counts as new.
  f.view->SetView({5000, 5000}, 100);
  second.reset();
  auto third = open("spline");
  f.view->ShowDrawing(third.get());
  EXPECT_NEAR((now.min[0] + now.max[0]) / 2, f.view->center()[0], 1e-9);
  f.view->ShowDrawing(nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// A scene cut short by the bound on nested blocks says so in the status bar.
TEST(ViewDrawing, AnIncompletePictureSaysSo) {
  GUI_TEST_START();
  ViewFrame f(wxSize(400, 300));
  plot::Scene scene;
  scene.error = "nested blocks expand to more than 5 entities";
  f.view->SetScene(scene);
  EXPECT_EQ("The view is incomplete: nested blocks expand to more than 5 entities",
            f.frame->GetStatusBar()->GetStatusText().utf8_string());
}

// While the host works on a command the view shows the busy cursor; waiting, the crosshair.
TEST(ViewDrawing, BusyWhileTheHostWorks) {
  GUI_TEST_START();
  auto* window = new cadhost::gui::HostWindow;
  window->Show();
  window->SetWaiting(false);
  EXPECT_TRUE(window->view()->busy());
  window->SetWaiting(true);
  EXPECT_FALSE(window->view()->busy());
  window->Destroy();
}

}  // namespace
