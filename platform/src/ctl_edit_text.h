#pragma once
// Texts of edit controls: the API's Windows-1252 bytes, where a multi-line edit's line break is
// CR LF, against the widget's text with one '\n' per break. Positions of the API count bytes
// of its form (a break is two).
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat::detail {

// CR LF and a lone LF break lines of a multi-line edit; a single-line edit keeps every byte.
QString edit_text_to_widget(std::string_view bytes, bool multiline);
std::string edit_text_from_widget(const QString& text, bool multiline);

// A position of the API's text to the widget's (clamped to the text; a position between CR
// and LF falls before the break), and back.
int32_t widget_position(const QString& widget_text, int32_t position, bool multiline);
int32_t api_position(const QString& widget_text, int32_t widget_position, bool multiline);

// Lines of the widget's text, counted from 0: where line `line` starts (-1 past the last), and
// the line holding a position.
int32_t line_start(const QString& widget_text, int32_t line);
int32_t line_of_position(const QString& widget_text, int32_t widget_position);
int32_t line_count(const QString& widget_text);
int32_t line_length(const QString& widget_text, int32_t line);

}  // namespace plat::detail
