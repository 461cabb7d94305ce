// The Windows-1252 table, both ways, and the conversions to and from Qt's strings.
#include <QList>
#include <QString>

#include "plat/text.h"
#include "qt_text.h"

namespace plat {
namespace {

// Bytes 0x80-0x9F. The five bytes the code page leaves unassigned keep the C1 control of the
// same value, so that every byte survives a trip through Unicode and back.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char16_t cp1252_to_unicode(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

uint8_t unicode_to_cp1252(char32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<uint8_t>(code_point);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == code_point) return static_cast<uint8_t>(0x80 + i);
    }
    return '?';
}

QString to_qstring(std::string_view cp1252) {
    if (cp1252.empty()) {
        QString text;
        text.reserve(0);
        return text;
    }
    // Written in place: every text drawn or measured comes through here.
    QString text(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : cp1252) *out++ = QChar(cp1252_to_unicode(static_cast<uint8_t>(c)));
    return text;
}

std::string from_qstring(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    // By code point, so that a character beyond the 16-bit plane gives one '?', not two.
    for (char32_t code_point : text.toUcs4()) bytes.push_back(static_cast<char>(unicode_to_cp1252(code_point)));
    return bytes;
}

std::string utf8_to_cp1252(std::string_view utf8) {
    return from_qstring(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string cp1252_to_utf8(std::string_view bytes) { return to_qstring(bytes).toUtf8().toStdString(); }

}  // namespace plat
