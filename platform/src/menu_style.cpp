/*
 * Dresses a menu widget in three parts: one shared style object that draws as Fusion does but
 * changes some behaviour answers, and a palette and a font built anew on each call.
 * apply_menu_look sets all three and is the way in for other code. Only the style object is kept
 * between calls.
 */
#include "menu_style.h"
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <cstdio>
#include "font_face.h"
#include "plat/gdi.h"

namespace plat::detail {
namespace {

class MenuStyle : public QProxyStyle {
public:
    MenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // These answers hold whatever the option or widget; a hint not listed gets Fusion's own
        // answer.
        switch (hint) {
        case SH_Menu_AllowActiveAndDisabled:
        case SH_Menu_SelectionWrap:
        case SH_Menu_MouseTracking:
        case SH_MenuBar_MouseTracking:
            return 1;
        // Alt pressed alone would leave the bar highlighted after an Alt accelerator whose
        // key press the accelerators took.
        case SH_MenuBar_AltKeyNavigation:
        case SH_Menu_SpaceActivatesItem:
        case SH_Menu_KeyboardSearch:
        case SH_Menu_FlashTriggeredItem:
        case SH_Menu_FadeOutOnHide:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    }
};

QStyle* menu_style() {
    // Lives as long as the process: every menu widget refers to it.
    static QStyle* style = new MenuStyle;
    return style;
}

QPalette menu_palette() {
    const QColor face(192, 192, 192);
    QPalette p;
    // All three groups get the same colours first, so a menu in an inactive window looks like one
    // in the active window.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, face);
        p.setColor(g, QPalette::Base, face);
        p.setColor(g, QPalette::Button, face);
        p.setColor(g, QPalette::Highlight, QColor(0, 0, 128));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::WindowText, Qt::black);
        p.setColor(g, QPalette::ButtonText, Qt::black);
        p.setColor(g, QPalette::Text, Qt::black);
        p.setColor(g, QPalette::Light, Qt::white);
        p.setColor(g, QPalette::Mid, QColor(128, 128, 128));
        p.setColor(g, QPalette::Dark, QColor(128, 128, 128));
        p.setColor(g, QPalette::Shadow, QColor(64, 64, 64));
    }
    // Has to follow the loop, which sets these roles to black for the disabled group too and would
    // overwrite the grey.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    return p;
}

QFont menu_font() {
    LogFont lf;
    lf.height = font_height_from_points(8);
    lf.weight = FW_NORMAL;
    std::snprintf(lf.face_name, sizeof lf.face_name, "%s", "MS Sans Serif");
    return make_font_render(lf, lf.height, 0)->font;
}

}  // namespace

void apply_menu_look(QWidget* w) {
    // setStyle does not take ownership, so many widgets can share the one style and none deletes
    // it.
    w->setStyle(menu_style());
    w->setPalette(menu_palette());
    w->setFont(menu_font());
}

}  // namespace plat::detail
