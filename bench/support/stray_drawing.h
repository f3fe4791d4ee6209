// A drawing of rebar bubbles among stray circles and attribute blocks, for the benchmarks of
// recognition in-process and of the whole host.
#pragma once

#include "drawing_builder.h"

// Per cell of 20 entities: a bubble with its leader (6), two stray circles (each a line of the
// result log when recognised), an attribute block of a title (1), and 11 lines and texts where
// no search window reaches. Marks repeat every 5,000 cells, so larger drawings merge rows.
void BuildDrawingWithStrayCircles(DrawingBuilder& d, int entities);
