#pragma once
// cairo is loaded when a picture is made, not when the program starts: it brings a
// dozen libraries of its own (fonts, pixman, X), which the screen, the printers and the
// plain PNG never use. Pictures call cairo through the table below.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "host/shared_library.h"

#define PARETO_CAIRO_FUNCTIONS(X)                                                                   \
  X(cairo_create) X(cairo_destroy) X(cairo_status) X(cairo_status_to_string) X(cairo_save)          \
  X(cairo_restore) X(cairo_scale) X(cairo_translate) X(cairo_rotate) X(cairo_set_source_rgb)        \
  X(cairo_set_source_rgba) X(cairo_set_source) X(cairo_rectangle) X(cairo_move_to)                  \
  X(cairo_line_to) X(cairo_close_path) X(cairo_new_path) X(cairo_arc) X(cairo_arc_negative)         \
  X(cairo_fill) X(cairo_fill_preserve) X(cairo_stroke) X(cairo_clip) X(cairo_paint)                 \
  X(cairo_set_line_width) X(cairo_set_line_cap) X(cairo_set_line_join) X(cairo_set_dash)            \
  X(cairo_set_fill_rule)                                                                            \
  X(cairo_set_antialias) X(cairo_show_page) X(cairo_surface_destroy) X(cairo_surface_finish)        \
  X(cairo_surface_status) X(cairo_surface_flush) X(cairo_image_surface_create)                      \
  X(cairo_image_surface_get_data) X(cairo_image_surface_get_stride)                                 \
  X(cairo_recording_surface_create) X(cairo_pattern_create_for_surface)                             \
  X(cairo_pattern_set_extend) X(cairo_pattern_set_filter) X(cairo_pattern_destroy)                  \
  X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_size)                              \
  X(cairo_pdf_surface_set_metadata) X(cairo_svg_surface_create_for_stream)                          \
  X(cairo_svg_surface_set_document_unit) X(cairo_user_font_face_create)                             \
  X(cairo_user_font_face_set_init_func) X(cairo_user_font_face_set_render_glyph_func)               \
  X(cairo_font_face_destroy) X(cairo_set_font_face) X(cairo_set_font_matrix) X(cairo_show_glyphs)   \
  X(cairo_show_text_glyphs)

// The cairo functions, loaded on the first call; loaded is false when cairo is not
// installed (or too old to have them all).
struct CairoLibrary : SharedLibrary {
  PARETO_CAIRO_FUNCTIONS(PARETO_LIBRARY_POINTER)
  CairoLibrary() { Open({"libcairo.so.2", "libcairo2"}, {PARETO_CAIRO_FUNCTIONS(PARETO_LIBRARY_SYMBOL)}); }
};
inline const CairoLibrary& Cairo() { return OpenedOnce<CairoLibrary>(); }
