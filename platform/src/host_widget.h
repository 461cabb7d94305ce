#pragma once
// The Qt widget behind each window of the layer's own classes: it shows the backing image
// and the non-client bands, and turns Qt's events into the window's messages.
#include <QWidget>
#include "window_record.h"

namespace plat::detail {

class HostWidget : public QWidget {
public:
    HostWidget(Hwnd hwnd, QWidget* parent, Qt::WindowFlags flags);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// Marks a widget as the one behind a window (host or control widget).
void tag_widget(QWidget* widget, Hwnd hwnd);

// A Qt event of the layer's widgets is being handled: widgets are then deleted later, not at
// once, since one of them may be the widget handling it.
bool widget_event_running();
// Marks the handling of one such event while it lives.
class WidgetEventScope {
public:
    WidgetEventScope();
    ~WidgetEventScope();
    WidgetEventScope(const WidgetEventScope&) = delete;
    WidgetEventScope& operator=(const WidgetEventScope&) = delete;
};

// Draws the non-client bands the layer itself shows (borders, client edge).
void paint_nonclient(QPainter& painter, const WindowRecord& record, const QRect& widget_rect);

}  // namespace plat::detail
