#pragma once
// The caption bar the layer draws itself: a captioned child window's (a top-level window's is
// the window manager's).
#include <QPainter>
#include <QRect>

namespace plat::detail {

struct WindowRecord;

// The navy bar with the window's text in white, bold, from its left, cut at its right.
void paint_caption_bar(QPainter& p, const WindowRecord& r, const QRect& bar);

}  // namespace plat::detail
