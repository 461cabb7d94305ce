#pragma once
// Conversions between the API's Windows-1252 bytes and Qt's strings, for the whole layer.
#include <QString>
#include <string>
#include <string_view>

namespace plat {

// Each byte through the layer's table.
QString to_qstring(std::string_view cp1252);
// Each character through the table; '?' outside the code page.
std::string from_qstring(const QString& text);

}  // namespace plat
