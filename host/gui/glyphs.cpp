// Pango's layout of a line of text, shown on the view's cairo context.
#include "glyphs.h"

#include <dlfcn.h>

#include <scene.h>

namespace cadhost::gui {
namespace {

// Draws one line of UTF-8 text on a cairo context with Pango, calling each cairo, Pango and
// GObject function through a pointer found at run time with dlsym, so missing symbols make
// DrawTextLine return false. The pointer table is built once, on first use. DrawTextLine makes the
// glyph outlines as a path in unscaled units, then fills it under the caller's matrix and colour;
// CairoMatrix keeps cairo's field order for cairo_transform.
struct CairoMatrix {
  double xx, yx, xy, yy, x0, y0;
};

// Pango's fixed-point unit: sizes it takes and returns are in 1/1024 of a user unit.
constexpr int kPangoScale = 1024;
constexpr int kHintStyleNone = 1, kHintMetricsOff = 1;

// Searches the libraries already loaded; a missing symbol clears ok for good and yields a null
// pointer, so nothing may be called unless ok holds.
template <class F>
F find(const char* name, bool& ok) {
  void* f = dlsym(RTLD_DEFAULT, name);
  ok = ok && f;
  return reinterpret_cast<F>(f);
}

struct Pango {
  // Declared first because members initialise in declaration order and each find below reads it;
  // the optional rounding function skips it and is tested where it is used.
  bool ok = true;
  void (*save)(void*) = find<void (*)(void*)>("cairo_save", ok);
  void (*restore)(void*) = find<void (*)(void*)>("cairo_restore", ok);
  void (*transform)(void*, const CairoMatrix*) =
      find<void (*)(void*, const CairoMatrix*)>("cairo_transform", ok);
  void (*moveTo)(void*, double, double) = find<void (*)(void*, double, double)>("cairo_move_to",
                                                                                ok);
  void (*setSource)(void*, double, double,
                    double) = find<void (*)(void*, double, double, double)>("cairo_set_source_rgb",
                                                                            ok);
  void* (*newOptions)() = find<void* (*)()>("cairo_font_options_create", ok);
  void (*freeOptions)(void*) = find<void (*)(void*)>("cairo_font_options_destroy", ok);
  void (*hintStyle)(void*, int) = find<void (*)(void*, int)>("cairo_font_options_set_hint_style",
                                                             ok);
  void (*hintMetrics)(void*,
                      int) = find<void (*)(void*, int)>("cairo_font_options_set_hint_metrics", ok);
  void* (*newLayout)(void*) = find<void* (*)(void*)>("pango_cairo_create_layout", ok);
  void (*showLayout)(void*, void*) = find<void (*)(void*, void*)>("pango_cairo_show_layout", ok);
  void* (*layoutContext)(void*) = find<void* (*)(void*)>("pango_layout_get_context", ok);
  void (*setOptions)(void*, const void*) =
      find<void (*)(void*, const void*)>("pango_cairo_context_set_font_options", ok);
  void (*contextChanged)(void*) = find<void (*)(void*)>("pango_layout_context_changed", ok);
  void* (*newFont)() = find<void* (*)()>("pango_font_description_new", ok);
  void (*freeFont)(void*) = find<void (*)(void*)>("pango_font_description_free", ok);
  void (*setFamily)(void*, const char*) =
      find<void (*)(void*, const char*)>("pango_font_description_set_family", ok);
  void (*setSize)(void*, double) =
      find<void (*)(void*, double)>("pango_font_description_set_absolute_size", ok);
  void (*setFont)(void*, const void*) =
      find<void (*)(void*, const void*)>("pango_layout_set_font_description", ok);
  void (*setText)(void*, const char*,
                  int) = find<void (*)(void*, const char*, int)>("pango_layout_set_text", ok);
  void (*size)(void*, int*, int*) = find<void (*)(void*, int*, int*)>("pango_layout_get_size", ok);
  int (*baseline)(void*) = find<int (*)(void*)>("pango_layout_get_baseline", ok);
  void (*identity)(void*) = find<void (*)(void*)>("cairo_identity_matrix", ok);
  void (*updateLayout)(void*, void*) = find<void (*)(void*, void*)>("pango_cairo_update_layout",
                                                                    ok);
  void (*layoutPath)(void*, void*) = find<void (*)(void*, void*)>("pango_cairo_layout_path", ok);
  void* (*copyPath)(void*) = find<void* (*)(void*)>("cairo_copy_path", ok);
  void (*newPath)(void*) = find<void (*)(void*)>("cairo_new_path", ok);
  void (*appendPath)(void*, const void*) = find<void (*)(void*, const void*)>("cairo_append_path",
                                                                              ok);
  void (*fill)(void*) = find<void (*)(void*)>("cairo_fill", ok);
  void (*freePath)(void*) = find<void (*)(void*)>("cairo_path_destroy", ok);
  // Pango 1.44 and later; without it glyphs keep whole-pixel positions.
  void (*roundPositions)(void*, int) = reinterpret_cast<void (*)(void*, int)>(
      dlsym(RTLD_DEFAULT, "pango_context_set_round_glyph_positions"));
  void (*unref)(void*) = find<void (*)(void*)>("g_object_unref", ok);
};

const Pango& pango() {
  static const Pango p;
  return p;
}

}  // namespace

// The glyphs' outlines are made in glyph units (an identity matrix, so that neither hinting nor
// Pango's handling of an uneven scale touches them), then filled through the text's matrix.
bool DrawTextLine(void* cairo, const double m[6], const std::string& utf8, int anchor, double r,
                  double g, double b) {
  const Pango& p = pango();
  if (!p.ok || !cairo) return false;
  p.save(cairo);
  p.identity(cairo);
  p.newPath(cairo);
  void* layout = p.newLayout(cairo);
  void* options = p.newOptions();
  p.hintStyle(options, kHintStyleNone);
  p.hintMetrics(options, kHintMetricsOff);
  // Setting options on the layout's context needs contextChanged afterwards, or the layout keeps
  // metrics made with the old options.
  p.setOptions(p.layoutContext(layout), options);
  if (p.roundPositions) p.roundPositions(p.layoutContext(layout), 0);
  p.contextChanged(layout);
  void* font = p.newFont();
  p.setFamily(font, plot::kFontFamily);
  // Absolute size in Pango units, so kFontSize is in user units before scaling.
  p.setSize(font, plot::kFontSize * kPangoScale);
  p.setFont(layout, font);
  p.setText(layout, utf8.c_str(), int(utf8.size()));
  p.updateLayout(cairo, layout);
  int width = 0, height = 0;
  p.size(layout, &width, &height);
  const double w = double(width) / kPangoScale;
  // Anchor 0 keeps the left end at the origin, 1 centres, anything else puts the right end there:
  // a width of 51200 gives w = 50, so dx is 0, -25 or -50.
  const double dx = anchor == 0 ? 0 : anchor == 1 ? -w / 2 : -w;
  // The layout's origin is its top-left, so moving up by the baseline puts the baseline on y = 0;
  // a baseline of 12288 moves to y = -12.
  p.moveTo(cairo, dx, -double(p.baseline(layout)) / kPangoScale);
  p.layoutPath(cairo, layout);
  // The copy holds points in the identity user space; appending it after the transform below makes
  // cairo read them in the text's space, which is how the matrix reaches the outlines.
  void* path = p.copyPath(cairo);
  // The current path is not part of the saved state, so it is cleared here, or the untransformed
  // outlines would stay in it and be filled as well.
  p.newPath(cairo);
  p.restore(cairo);
  p.save(cairo);
  const CairoMatrix matrix{m[0], m[1], m[2], m[3], m[4], m[5]};
  p.transform(cairo, &matrix);
  p.appendPath(cairo, path);
  p.setSource(cairo, r, g, b);
  p.fill(cairo);
  p.restore(cairo);
  p.freePath(path);
  p.freeFont(font);
  p.freeOptions(options);
  p.unref(layout);
  return true;
}

}  // namespace cadhost::gui
