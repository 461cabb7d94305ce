// Reference lines, labels and bookmarks.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include "core/fonts.h"
#include "graphlib/bookmarks.h"
#include "graphlib/errors.h"
#include "graphlib/export_frame.h"
#include "graphlib/layout.h"

using namespace ktp;

namespace {

// Numbers for error_code, which packs them with module 1: 13 goes out as 851969.
constexpr int kNoMemory = 13;
constexpr int kRefExists = 19;
constexpr int kRefMissing = 20;
constexpr int kLabelExists = 21;
constexpr int kLabelMissing = 22;

// Linear search; null when the id is absent. The pointer goes into the vector, so it must not be
// kept across an insertion or an erasure.
template <typename Item>
Item* find_by_id(std::vector<Item>& items, const std::string& id) {
    for (Item& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

// Removes the first match and keeps the order of the rest. One removal is enough, because the add
// exports refuse an id that is already in the list.
template <typename Item>
bool erase_by_id(std::vector<Item>& items, const std::string& id) {
    const auto at = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
    if (at == items.end()) return false;
    items.erase(at);
    return true;
}

// Appends, or reports error 13 when memory for the record cannot be had.
template <typename Item>
uint32_t append(Graph& g, std::vector<Item>& items, Item item) {
    try {
        // When growing the vector fails for lack of memory, the list keeps its earlier contents.
        items.push_back(std::move(item));
    } catch (const std::bad_alloc&) {
        return report_error(g, error_code(kNoMemory));
    }
    // The success answer of the reporting exports; callers compare with 1 before they redraw.
    return 1;
}

// Creates the font just long enough to read its description. The label keeps the LogFont, not a
// handle, so the handle is deleted here.
plat::LogFont label_font() {
    const plat::Hfont font = create_font_ex("Ms Sans Serif", 8, true, false, false, false, false);
    plat::LogFont f;
    plat::get_object(font, f);
    plat::delete_object(font);
    return f;
}

// Label setters answer 1, or error 22 for an unknown id.
template <typename Change>
int32_t change_label(KtpGraphHandle handle, const char* id, int32_t redraw, Change change) {
    return reporting(handle, [&](Graph& g) -> uint32_t {
        // The id is cut to the same length as when the label was added; without that an overlong
        // id would not be found again.
        GraphLabel* label = find_by_id(g.labels, cut_text(id, kAnnotationIdChars));
        if (!label) return report_error(g, error_code(kLabelMissing));
        change(*label);
        if (redraw) invalidate_client_when_visible(g);
        return 1;
    });
}

// The caller's buffer must hold KTP_BOOKMARK_TEXT_SIZE bytes. Longer text is cut to one byte less,
// which leaves room for the terminator.
void copy_text_out(const std::string& text, char* out) {
    const size_t n = std::min(text.size(), static_cast<size_t>(KTP_BOOKMARK_TEXT_SIZE - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

extern "C" {

int32_t KtpAddRef(KtpGraphHandle handle, const char* id, int32_t type, int32_t pen_style, int32_t width, double x1,
                  double y1, double x2, double y2, uint32_t color, int32_t redraw) {
    return reporting(handle, [&](Graph& g) -> uint32_t {
        RefLine line;
        line.id = cut_text(id, kAnnotationIdChars);
        // Compared after the cut, so two ids that differ only beyond kAnnotationIdChars count as
        // the same. The existing line is left as it was.
        if (find_by_id(g.ref_lines, line.id)) return report_error(g, error_code(kRefExists));
        line.type = type;
        line.pen_style = pen_style;
        line.width = width;
        line.x1 = x1;
        line.y1 = y1;
        line.x2 = x2;
        line.y2 = y2;
        line.color = color;
        const uint32_t result = append(g, g.ref_lines, std::move(line));
        if (result == 1 && redraw) invalidate_graph_rect_when_visible(g);
        return result;
    });
}

// Takes no redraw flag and invalidates nothing, so the line stays on screen until something else
// causes a repaint.
int32_t KtpRemoveRef(KtpGraphHandle handle, const char* id) {
    return reporting(handle, [&](Graph& g) -> uint32_t {
        if (!erase_by_id(g.ref_lines, cut_text(id, kAnnotationIdChars))) return report_error(g, error_code(kRefMissing));
        return 1;
    });
}

// Answers 0 for a live and a dead handle alike, unlike KtpRemoveRef, which answers 1 or an error
// code.
int32_t KtpRemoveAllRefs(KtpGraphHandle handle) {
    return with_graph(handle, [](Graph& g) { g.ref_lines.clear(); });
}

// The unnamed pointer is ignored; the font comes from label_font. Answers 1, error 21 when the id
// is taken or error 13 when memory runs out.
int32_t KtpAddLabel(KtpGraphHandle handle, const char* id, const char* text, const void*, int32_t mode, double x,
                    double y, int32_t a, int32_t b, uint32_t color, int32_t redraw) {
    return reporting(handle, [&](Graph& g) -> uint32_t {
        GraphLabel label;
        label.id = cut_text(id, kAnnotationIdChars);
        if (find_by_id(g.labels, label.id)) return report_error(g, error_code(kLabelExists));
        label.text = cut_text(text, kAnnotationTextChars);
        label.mode = mode;
        label.x = x;
        label.y = y;
        label.a = a;
        label.b = b;
        label.color = color;
        label.font = label_font();
        const uint32_t result = append(g, g.labels, std::move(label));
        if (result == 1 && redraw) invalidate_graph_rect_when_visible(g);
        return result;
    });
}

int32_t KtpRemoveLabel(KtpGraphHandle handle, const char* id) {
    return reporting(handle, [&](Graph& g) -> uint32_t {
        if (!erase_by_id(g.labels, cut_text(id, kAnnotationIdChars))) return report_error(g, error_code(kLabelMissing));
        return 1;
    });
}

int32_t KtpRemoveAllLabels(KtpGraphHandle handle) {
    return with_graph(handle, [](Graph& g) { g.labels.clear(); });
}

int32_t KtpSetLabelXY(KtpGraphHandle handle, const char* id, double x, double y, int32_t redraw) {
    return change_label(handle, id, redraw, [&](GraphLabel& label) {
        label.x = x;
        label.y = y;
    });
}

int32_t KtpSetLabelText(KtpGraphHandle handle, const char* id, const char* text, int32_t redraw) {
    return change_label(handle, id, redraw,
                        [&](GraphLabel& label) { label.text = cut_text(text, kAnnotationTextChars); });
}

// The unnamed text is ignored: a new bookmark starts with the text "1". Adding an existing id
// changes only its text, so x, flag and redraw have no effect then.
int32_t KtpAddBookmark(KtpGraphHandle handle, int32_t id, double x, const char*, int32_t flag, int32_t redraw) {
    return bookmarking(handle, [&](Graph& g) {
        // The count lives in the text itself: "1" becomes "2". A remark that does not start with a
        // number reads as 0, so the next add replaces it with "1".
        if (Bookmark* mark = find_bookmark(g, id)) {
            // A bookmark added again counts its hits.
            mark->text = std::to_string(std::atoi(mark->text.c_str()) + 1);
            return 0;
        }
        // The limit refuses the bookmark: a failure, answered as bookmark exports answer one.
        return add_bookmark_record(g, id, x, "1", flag, redraw) ? 0 : kBookmarkFailed;
    });
}

int32_t KtpRemoveBookmark(KtpGraphHandle handle, int32_t id, int32_t redraw) {
    return bookmarking(handle, [&](Graph& g) {
        const auto at = std::find_if(g.bookmarks.begin(), g.bookmarks.end(), [id](const Bookmark& b) { return b.id == id; });
        if (at == g.bookmarks.end()) return kBookmarkFailed;
        // Later bookmarks move down one place, which shifts the indexes KtpGetBookmark takes.
        g.bookmarks.erase(at);
        if (redraw) invalidate_client_when_visible(g);
        return 0;
    });
}

int32_t KtpRemoveAllBookmarks(KtpGraphHandle handle, int32_t redraw) {
    return bookmarking(handle, [&](Graph& g) {
        g.bookmarks.clear();
        if (redraw && plat::is_window_visible(g.window)) {
            // Repaints the bookmark strip alone, where KtpRemoveBookmark invalidates the whole
            // client area.
            const plat::Rect strip = bookmark_strip(g);
            plat::invalidate_rect(g.window, &strip, true);
        }
        return 0;
    });
}

// Tells whether the bookmark exists, 0 for yes and 1 for no; the graph is not changed and the last
// argument is ignored.
int32_t KtpGotoBookmark(KtpGraphHandle handle, int32_t id, int32_t) {
    return bookmarking(handle, [&](Graph& g) { return find_bookmark(g, id) ? 0 : kBookmarkFailed; });
}

// Reads by position from 0, not by id, so a caller can list the bookmarks by counting up until the
// answer is 1. Null output pointers are skipped, and on failure nothing is written.
int32_t KtpGetBookmark(KtpGraphHandle handle, int32_t index, int32_t* id, double* x, char* text) {
    return bookmarking(handle, [&](Graph& g) {
        if (index < 0 || static_cast<size_t>(index) >= g.bookmarks.size()) return kBookmarkFailed;
        const Bookmark& mark = g.bookmarks[static_cast<size_t>(index)];
        if (id) *id = mark.id;
        if (x) *x = mark.x;
        if (text) copy_text_out(mark.text, text);
        return 0;
    });
}

// Overwrites the hit count, which shares the text field. Nothing is invalidated.
int32_t KtpSetBookmarkRemark(KtpGraphHandle handle, int32_t id, const char* text) {
    return bookmarking(handle, [&](Graph& g) {
        Bookmark* mark = find_bookmark(g, id);
        if (!mark) return kBookmarkFailed;
        mark->text = cut_text(text, kAnnotationTextChars);
        return 0;
    });
}

}  // extern "C"
