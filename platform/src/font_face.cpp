#include "font_face.h"
#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include "ascii_case.h"
#include "gdi_object_table.h"

namespace plat::detail {
namespace {

bool family_installed(const QString& family) {
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

QString installed_or(const char* wanted, const char* stand_in) {
    QString family = QString::fromLatin1(wanted);
    return family_installed(family) ? family : QString::fromLatin1(stand_in);
}

QFont base_font(const QString& family, const LogFont& font) {
    QFont f(family);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic != 0);
    f.setUnderline(font.underline != 0);
    f.setStrikeOut(font.strike_out != 0);
    return f;
}

// The cell is rounded outwards, so that no glyph of the face reaches outside it.
int32_t round_out(qreal v) { return static_cast<int32_t>(std::ceil(v - 1e-3)); }

int32_t cell_height_at(QFont f, int32_t pixel_size) {
    f.setPixelSize(pixel_size);
    QFontMetricsF m(f);
    return round_out(m.ascent()) + round_out(m.descent());
}

// A positive height asks for the cell (ascent + descent): the largest character height
// whose cell is not taller.
int32_t char_height_for_cell(const QFont& f, int32_t cell) {
    int32_t size = std::max(1, static_cast<int32_t>(std::lround(cell * 0.87)));
    while (size > 1 && cell_height_at(f, size) > cell) --size;
    while (cell_height_at(f, size + 1) <= cell) ++size;
    return size;
}

// Everything a font object says of itself, and the device size, as bytes.
std::string description_key(const LogFont& font, int32_t device_height, int32_t device_width) {
    const int32_t numbers[] = {device_height, device_width, font.height,     font.width,
                               font.escapement, font.orientation, font.weight};
    const uint8_t flags[] = {font.italic,        font.underline,     font.strike_out, font.char_set,
                             font.out_precision, font.clip_precision, font.quality,   font.pitch_and_family};
    std::string key(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key.append(reinterpret_cast<const char*>(flags), sizeof flags);
    key.append(font.face_name, strnlen(font.face_name, LF_FACESIZE));
    return key;
}

// Renders by description, shared by font objects: a handful of faces and sizes in use, so a
// small bound that drops the longest unused.
std::shared_ptr<FontRender> shared_render(const LogFont& font, int32_t device_height, int32_t device_width) {
    struct Kept {
        std::shared_ptr<FontRender> render;
        uint64_t last_use = 0;
    };
    static std::map<std::string, Kept> kept;
    static uint64_t uses = 0;
    constexpr size_t kBound = 64;
    std::string key = description_key(font, device_height, device_width);
    auto found = kept.find(key);
    if (found == kept.end()) {
        if (kept.size() >= kBound) {
            auto oldest = kept.begin();
            for (auto i = kept.begin(); i != kept.end(); ++i)
                if (i->second.last_use < oldest->second.last_use) oldest = i;
            kept.erase(oldest);
        }
        found = kept.emplace(std::move(key), Kept{make_font_render(font, device_height, device_width), 0}).first;
    }
    found->second.last_use = ++uses;
    return found->second.render;
}

}  // namespace

namespace {

// Unsmoothed, the Liberation faces lose their letters' shapes below this character height
// (a serif "Status" reads "Staua", zeros turn to diamonds); the DejaVu faces are drawn for
// such sizes, as "Small Fonts" always is.
constexpr int32_t kSmallestReadable = 9;

QString substitute_small_face(const char* requested) {
    const char* face = requested ? requested : "";
    if (equal_ignoring_ascii_case(face, "MS Serif") || equal_ignoring_ascii_case(face, "Times New Roman"))
        return QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

}  // namespace

QString substitute_face(const char* requested) {
    const char* face = requested ? requested : "";
    if (equal_ignoring_ascii_case(face, "MS Serif") || equal_ignoring_ascii_case(face, "Times New Roman"))
        return installed_or("Liberation Serif", "DejaVu Serif");
    if (equal_ignoring_ascii_case(face, "Small Fonts")) return QStringLiteral("DejaVu Sans");
    return installed_or("Liberation Sans", "DejaVu Sans");
}

std::shared_ptr<FontRender> make_font_render(const LogFont& font, int32_t device_height,
                                             int32_t device_width) {
    static uint64_t renders_made = 0;
    auto r = std::make_shared<FontRender>();
    r->id = ++renders_made;
    r->device_height = device_height;
    r->device_width = device_width;
    QFont f = base_font(substitute_face(font.face_name), font);
    int32_t char_height = 12;
    if (device_height < 0) char_height = -device_height;
    else if (device_height > 0) char_height = char_height_for_cell(f, device_height);
    if (char_height <= kSmallestReadable) {
        f = base_font(substitute_small_face(font.face_name), font);
        if (device_height > 0) char_height = char_height_for_cell(f, device_height);
    }
    f.setPixelSize(std::max(1, char_height));
    if (device_width != 0) {
        int32_t natural = QFontMetrics(f).averageCharWidth();
        if (natural > 0) {
            int stretch = static_cast<int>(std::lround(100.0 * std::abs(device_width) / natural));
            f.setStretch(std::clamp(stretch, 1, 4000));
        }
    }
    r->font = f;
    r->metrics = QFontMetrics(f);
    QFontMetricsF exact(f);
    r->ascent = round_out(exact.ascent());
    r->descent = round_out(exact.descent());
    r->char_height = std::max(1, char_height);
    r->ave_char_width = r->metrics.averageCharWidth();
    r->max_char_width = r->metrics.maxWidth();
    r->leading = std::max(0, r->metrics.leading());
    return r;
}

const FontRender* font_render(Hfont font, double scale_y, double scale_x) {
    GdiObject* o = gdi_lookup(font, GdiKind::font);
    if (!o) return nullptr;
    // Contexts mostly draw unscaled, where the description's own sizes stand.
    int32_t h = scale_y == 1.0 ? o->font.height : static_cast<int32_t>(std::lround(o->font.height * scale_y));
    int32_t w = scale_x == 1.0 ? o->font.width : static_cast<int32_t>(std::lround(o->font.width * scale_x));
    if (o->font.height != 0 && h == 0) h = o->font.height < 0 ? -1 : 1;
    for (const auto& r : o->font_renders)
        if (r->device_height == h && r->device_width == w) return r.get();
    // A context scales fonts with its mapping; a handful of scales per font is plenty.
    if (o->font_renders.size() >= 8) o->font_renders.erase(o->font_renders.begin());
    o->font_renders.push_back(shared_render(o->font, h, w));
    return o->font_renders.back().get();
}

}  // namespace plat::detail

namespace plat::testing {

std::string font_family_drawn(Hfont font) {
    const detail::FontRender* r = detail::font_render(font, 1.0, 1.0);
    return r ? r->font.family().toStdString() : std::string();
}

int32_t font_char_height_drawn(Hfont font) {
    const detail::FontRender* r = detail::font_render(font, 1.0, 1.0);
    return r ? r->char_height : 0;
}

}  // namespace plat::testing
