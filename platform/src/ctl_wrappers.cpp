// The typed calls of the control classes that need more than one message.
#include <algorithm>
#include <cstring>
#include "plat/controls.h"

namespace plat {
namespace {

// A text read by a message without a buffer size: the length first, then the text.
std::string read_item_text(Hwnd hwnd, Uint length_message, Uint text_message, WParam index) {
    const LResult length = send_message(hwnd, length_message, index);
    // A negative length means the message failed and zero means an empty text; both answer an
    // empty string, so callers cannot tell them apart.
    if (length <= 0) return std::string();
    // The text message takes no buffer size, so the room must be right beforehand: a length of 5
    // gives 6 bytes, the last for the terminating null.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LResult copied = send_message(hwnd, text_message, index, reinterpret_cast<LParam>(text.data()));
    // Drops the terminator from the string's size. A negative count, or one above the announced
    // length, gives an empty string.
    text.resize(copied > 0 && copied <= length ? static_cast<size_t>(copied) : 0);
    return text;
}

}  // namespace

std::string ListBox::get_text(int index) const {
    return read_item_text(hwnd(), LB_GETTEXTLEN, LB_GETTEXT, static_cast<WParam>(index));
}

std::string ComboBox::get_lb_text(int index) const {
    return read_item_text(hwnd(), CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WParam>(index));
}

}  // namespace plat

namespace plat {

int ListView::insert_column(int index, const char* heading, int fmt, int width) {
    LvColumn column;
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = fmt;
    column.cx = width;
    // The field is a plain char* because the same kind of struct also carries a buffer to be
    // filled, hence the cast.
    column.text = const_cast<char*>(heading);
    return static_cast<int>(send_message(hwnd(), LVM_INSERTCOLUMN, static_cast<WParam>(index), reinterpret_cast<LParam>(&column)));
}

int ListView::insert_item(int index, const char* text, int image) {
    LvItem item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.item = index;
    item.text = const_cast<char*>(text);
    item.image = image;
    return static_cast<int>(send_message(hwnd(), LVM_INSERTITEM, 0, reinterpret_cast<LParam>(&item)));
}

bool ListView::set_item_text(int item, int sub_item, const char* text) {
    LvItem it;
    // The row travels in the message's wparam and only the column in the struct; no mask is set
    // for this message.
    it.sub_item = sub_item;
    it.text = const_cast<char*>(text);
    return send_message(hwnd(), LVM_SETITEMTEXT, static_cast<WParam>(item), reinterpret_cast<LParam>(&it)) != 0;
}

std::string ListView::get_item_text(int item, int sub_item) const {
    // Item texts are rows of a table: a generous buffer, grown while it comes back full.
    for (int32_t size = 256;; size *= 4) {
        std::string text(static_cast<size_t>(size), '\0');
        LvItem it;
        it.sub_item = sub_item;
        it.text = text.data();
        it.text_max = size;
        const auto n = static_cast<int32_t>(send_message(hwnd(), LVM_GETITEMTEXT, static_cast<WParam>(item),
                                                         reinterpret_cast<LParam>(&it)));
        // A count of size - 1 may mean a cut text, so it is read again: 255 characters in the
        // 256-byte buffer lead to a second round with 1024. The sizes run 256, 1024, 4096 and so
        // on to 1 << 20, where the seventh round returns whatever it got, so the loop ends.
        if (n < size - 1 || size >= (1 << 20)) {
            // A negative count becomes an empty string instead of a huge size.
            text.resize(static_cast<size_t>(std::max(0, n)));
            return text;
        }
    }
}

bool ListView::set_item_state(int item, uint32_t state, uint32_t mask) {
    LvItem it;
    // The mask names the state bits to change and the state gives their new values; bits outside
    // the mask stay as they are.
    it.state = state;
    it.state_mask = mask;
    return send_message(hwnd(), LVM_SETITEMSTATE, static_cast<WParam>(item), reinterpret_cast<LParam>(&it)) != 0;
}

Htreeitem TreeView::insert_item(const char* text, int image, int selected_image, Htreeitem parent, Htreeitem after) {
    TvInsertStruct insert;
    insert.parent = parent;
    insert.insert_after = after;
    // Only the fields named in the mask count, so a field added here needs its flag as well.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.text = const_cast<char*>(text);
    insert.item.image = image;
    insert.item.selected_image = selected_image;
    return static_cast<Htreeitem>(send_message(hwnd(), TVM_INSERTITEM, 0, reinterpret_cast<LParam>(&insert)));
}

bool TreeView::get_item_rect(Htreeitem item, Rect* rect, bool text_only) const {
    if (!rect) return false;
    // The message reads the item's handle from the first bytes of the rectangle it is to fill. The
    // caller's former contents are therefore lost even when the answer is false.
    std::memcpy(static_cast<void*>(rect), &item, sizeof item);
    return send_message(hwnd(), TVM_GETITEMRECT, text_only ? 1 : 0, reinterpret_cast<LParam>(rect)) != 0;
}

std::string TreeView::get_item_text(Htreeitem item) const {
    for (int32_t size = 256;; size *= 4) {
        std::string text(static_cast<size_t>(size), '\0');
        TvItem it;
        it.mask = TVIF_TEXT | TVIF_HANDLE;
        it.item = item;
        it.text = text.data();
        it.text_max = size;
        // This message answers success, not a length, so the text is measured by its terminator
        // below. An item that cannot be read gives an empty string at once, without trying larger
        // buffers.
        if (!send_message(hwnd(), TVM_GETITEM, 0, reinterpret_cast<LParam>(&it))) return std::string();
        const size_t n = std::strlen(text.c_str());
        if (static_cast<int32_t>(n) < size - 1 || size >= (1 << 20)) {
            text.resize(n);
            return text;
        }
    }
}

}  // namespace plat
