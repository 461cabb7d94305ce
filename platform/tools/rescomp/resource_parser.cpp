/*
 * Reads resource text line by line and fills a ResourceSet. A line is converted to Windows-1252,
 * split into tokens and given to the handler of the open block, or to the top-level one when none
 * is open. Strings, bitmaps and cursors take one line and go straight into the set; dialogs, menus
 * and accelerator lists grow in members until their 'end' moves them there. The token readers
 * answer false with a message, which the methods turn into a located error through fail(). The
 * first error ends the parse and leaves the set partly filled.
 */
#include "resource_parser.h"
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include "cp1252_encoder.h"
#include "key_names.h"
#include "style_names.h"

namespace rescomp {

namespace {

// The largest 16-bit value, so a command id keeps its number when it is narrowed to uint16_t for
// an accelerator.
constexpr int64_t max_resource_id = 65535;

struct Range {
    int64_t low;
    int64_t high;
};
constexpr Range resource_id_range{0, max_resource_id};
// Controls may use -1; the other kinds of id refuse negative numbers.
constexpr Range control_id_range{-1, max_resource_id};
// Starts at 1, so an item or accelerator cannot carry command 0.
constexpr Range command_id_range{1, max_resource_id};
// The whole of int16_t, because control positions may be negative. Widths, heights and hotspots
// use the next range, which starts at 0.
constexpr Range coordinate_range{-32768, 32767};
constexpr Range extent_range{0, 32767};
constexpr Range font_points_range{1, 32767};

// Accepts decimal or 0x hexadecimal with an optional minus sign, and the whole word must be
// digits: "-0x10" gives -16, while "12a" and "+5" fail. The value is written only on success.
bool parse_integer(const std::string& word, int64_t& value) {
    size_t pos = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (negative) {
        pos = 1;
    }
    int base = 10;
    // Asks for at least one digit after the prefix. A bare "0x" is read as decimal and fails at
    // the 'x'.
    if (word.size() > pos + 2 && word[pos] == '0' && (word[pos + 1] == 'x' || word[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    }
    // At most ten digits, leading zeros included. Even ten hexadecimal digits stay far below the
    // limit of int64_t, so the loop needs no overflow check.
    if (pos >= word.size() || word.size() - pos > 10) {
        return false;
    }
    int64_t result = 0;
    for (; pos < word.size(); ++pos) {
        const char c = word[pos];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return false;
        }
        result = result * base + digit;
    }
    value = negative ? -result : result;
    return true;
}

// A number token within a range; `what` names it in the message.
bool read_number(const Token* token, const char* what, Range range, int64_t& value, std::string& error) {
    if (token == nullptr) {
        error = std::string("missing ") + what;
        return false;
    }
    if (token->kind != TokenKind::word || !parse_integer(token->value, value)) {
        error = std::string("expected a number for ") + what + ", found " + describe(*token);
        return false;
    }
    // Both ends of the range are allowed. The check is made on the 64-bit value, before a caller
    // narrows it.
    if (value < range.low || value > range.high) {
        error = std::string(what) + " " + token->value + " is out of range " + std::to_string(range.low) +
                ".." + std::to_string(range.high);
        return false;
    }
    return true;
}

bool read_text(const Token* token, const char* what, std::string& value, std::string& error) {
    if (token == nullptr) {
        error = std::string("missing ") + what;
        return false;
    }
    if (token->kind != TokenKind::text) {
        error = std::string("expected a quoted text for ") + what + ", found " + describe(*token);
        return false;
    }
    value = token->value;
    return true;
}

// Gives null past the end of the line, which read_number and read_text report as a missing value.
// Callers can thus ask for a position without checking the token count first.
const Token* token_at(const std::vector<Token>& tokens, size_t index) {
    return index < tokens.size() ? &tokens[index] : nullptr;
}

struct Attribute {
    std::string key;
    std::vector<Token> value;
};

// Splits "key=value key=value ..." from `first` on; a value runs to the next "word =".
bool split_attributes(const std::vector<Token>& tokens, size_t first, std::vector<Attribute>& attributes,
                      std::string& error) {
    size_t i = first;
    while (i < tokens.size()) {
        // An attribute must start with a word directly followed by '='. Stray tokens after the
        // fixed part of a statement are reported here.
        if (tokens[i].kind != TokenKind::word || i + 1 >= tokens.size() || tokens[i + 1].kind != TokenKind::equals) {
            error = "unexpected " + describe(tokens[i]) + " (expected key=value)";
            return false;
        }
        Attribute attribute{tokens[i].value, {}};
        for (const Attribute& earlier : attributes) {
            if (earlier.key == attribute.key) {
                error = "attribute '" + attribute.key + "' given twice";
                return false;
            }
        }
        i += 2;
        // Looks one token ahead to find the end of a value. In size=10,20 style=5 the value of
        // size is 10 , 20 because the next word, style, is followed by '='. The count and kinds of
        // the value's tokens are left to whoever reads the attribute.
        while (i < tokens.size() &&
               !(tokens[i].kind == TokenKind::word && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::equals)) {
            attribute.value.push_back(tokens[i]);
            ++i;
        }
        if (attribute.value.empty()) {
            error = "attribute '" + attribute.key + "' has no value";
            return false;
        }
        attributes.push_back(std::move(attribute));
    }
    return true;
}

// Runs after the split, so a misspelt optional attribute is reported instead of being silently
// left out of the result.
bool check_attribute_keys(const std::vector<Attribute>& attributes, std::initializer_list<std::string_view> allowed,
                          const char* statement, std::string& error) {
    for (const Attribute& attribute : attributes) {
        bool known = false;
        for (std::string_view key : allowed) {
            known = known || key == attribute.key;
        }
        if (!known) {
            error = "unknown attribute '" + attribute.key + "' for " + statement;
            return false;
        }
    }
    return true;
}

// Returns a pointer into the given list, usable while that list is unchanged; null means the
// attribute was not written. Keys are unique after split_attributes, so the first match is the
// only one.
const Attribute* find_attribute(const std::vector<Attribute>& attributes, std::string_view key) {
    for (const Attribute& attribute : attributes) {
        if (attribute.key == key) {
            return &attribute;
        }
    }
    return nullptr;
}

// "A,B": two numbers.
bool read_pair(const Attribute& attribute, Range first_range, Range second_range, int16_t& first, int16_t& second,
               std::string& error) {
    const std::vector<Token>& v = attribute.value;
    // Exactly number, comma, number: "1,2,3" has five tokens and "1 2" has two, so both fail here.
    if (v.size() != 3 || v[1].kind != TokenKind::comma) {
        error = attribute.key + "= expects two numbers separated by ','";
        return false;
    }
    const std::string what = attribute.key + "=";
    int64_t a = 0, b = 0;
    if (!read_number(&v[0], what.c_str(), first_range, a, error) ||
        !read_number(&v[2], what.c_str(), second_range, b, error)) {
        return false;
    }
    // The casts keep the value because the ranges passed by the callers lie within int16_t. The
    // outputs are written only when both numbers are accepted.
    first = static_cast<int16_t>(a);
    second = static_cast<int16_t>(b);
    return true;
}

bool read_required_pair(const std::vector<Attribute>& attributes, const char* key, Range range, int16_t& first,
                        int16_t& second, std::string& error) {
    const Attribute* attribute = find_attribute(attributes, key);
    if (attribute == nullptr) {
        error = std::string("missing ") + key + "=";
        return false;
    }
    return read_pair(*attribute, range, range, first, second, error);
}

// "NAME|NAME|0x10": names of styles and numbers, or-ed.
bool read_style(const Attribute& attribute, uint32_t& style, std::string& error) {
    style = 0;
    const std::vector<Token>& v = attribute.value;
    for (size_t i = 0; i < v.size(); ++i) {
        // Odd positions must hold a bar and even ones a name or number. A|B|0x10 has five tokens,
        // with bars at 1 and 3.
        if (i % 2 == 1) {
            if (v[i].kind != TokenKind::bar) {
                error = "style= expects names joined by '|', found " + describe(v[i]);
                return false;
            }
            continue;
        }
        if (v[i].kind != TokenKind::word) {
            error = "style= expects names joined by '|', found " + describe(v[i]);
            return false;
        }
        uint32_t bits = 0;
        int64_t number = 0;
        // Names are tried before numbers. A number may use all 32 bits but not exceed them, so the
        // cast below loses nothing.
        if (find_style(v[i].value, bits)) {
            style |= bits;
        } else if (parse_integer(v[i].value, number) && number >= 0 && number <= 0xFFFFFFFFLL) {
            style |= static_cast<uint32_t>(number);
        } else {
            error = "unknown style '" + v[i].value + "'";
            return false;
        }
    }
    // An even count that got through the loop means the last token is a bar, as in "A|".
    if (v.size() % 2 == 0) {
        error = "style= ends with '|'";
        return false;
    }
    return true;
}

// A missing attribute is not an error and gives style 0; only a malformed one fails.
bool read_optional_style(const std::vector<Attribute>& attributes, uint32_t& style, std::string& error) {
    const Attribute* attribute = find_attribute(attributes, "style");
    style = 0;
    return attribute == nullptr || read_style(*attribute, style, error);
}

// Accepts a C-style identifier: a letter or underscore first, then letters, digits or underscores.
bool is_class_name(const std::string& word) {
    if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) {
        return false;
    }
    for (char c : word) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

// These words start a top-level statement and so cannot begin a line inside a block. A new
// statement handled by parse_top_statement has to be added here too, or a forgotten 'end' before
// it would give a less direct message.
bool is_top_keyword(const std::string& word) {
    return word == "dialog" || word == "menu" || word == "accelerators" || word == "string" ||
           word == "bitmap" || word == "cursor";
}

// Keeps the trailing slash so that a file name can be appended: "a/b/c.txt" gives "a/b/". Without
// a slash the result is empty, and the name stays relative to the working directory.
std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool read_binary_file(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Tells a read error from a normal end of file, which does not set the bad state.
    return !in.bad();
}

}  // namespace

ResourceParser::ResourceParser(ResourceSet& set) : m_set(set) {}

// Always answers false, so a caller can report and leave in one statement. The place comes from
// m_file and m_line, which must already stand at the line to blame.
bool ResourceParser::fail(const std::string& message) {
    m_error = m_file + ":" + std::to_string(m_line) + ": " + message;
    return false;
}

bool ResourceParser::parse_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Written directly because there is no line to name yet, and m_file may still hold the
        // previous input.
        m_error = path + ": cannot open the file";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Recorded as soon as the content is read, ahead of the bitmaps and cursors that the file
    // names.
    m_set.dependencies.push_back(path);
    return parse_text(path, content.str());
}

bool ResourceParser::parse_text(const std::string& path, std::string_view text) {
    m_file = path;
    m_line = 0;
    // Block state starts afresh for each file, so a block cannot run from one file into the next.
    // The claimed ids are not reset, which is how duplicates between files are found.
    m_block = Block::none;
    // A UTF-8 byte order mark would otherwise become part of the first word.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<Token> tokens;
    std::string converted;
    std::string error;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // Steps over the newline. For a last line without one, start ends up past the size and the
        // loop stops.
        start = end + 1;
        ++m_line;
        // The file is opened in binary mode, so the carriage return of a CRLF line end is still
        // there.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Conversion comes first, so comments too must be valid UTF-8 and stay within the code
        // page. The lexer then works on one byte per character.
        if (!utf8_to_cp1252_strict(line, converted, error) || !lex_line(converted, tokens, error)) {
            return fail(error);
        }
        // No message is added here: parse_line has already set it through fail().
        if (!tokens.empty() && !parse_line(tokens)) {
            return false;
        }
    }
    if (m_block != Block::none) {
        // Points the message at the line that opened the block instead of the last line of the
        // file.
        m_line = m_block_start.line;
        return fail(m_block_name + " has no 'end'");
    }
    return true;
}

bool ResourceParser::parse_line(const std::vector<Token>& tokens) {
    if (tokens[0].kind != TokenKind::word) {
        return fail("a statement starts with a keyword, found " + describe(tokens[0]));
    }
    const std::string& head = tokens[0].value;
    // Catches a forgotten 'end' at the next statement, not at the end of the file. It also means
    // that a control class cannot be named after one of these words.
    if (m_block != Block::none && is_top_keyword(head)) {
        return fail("'" + head + "' inside " + m_block_name + " (missing 'end'?)");
    }
    switch (m_block) {
        case Block::none: return parse_top_statement(tokens);
        case Block::dialog: return parse_dialog_line(tokens);
        case Block::menu: return parse_menu_line(tokens);
        case Block::accelerators: return parse_accelerator_line(tokens);
    }
    return false;
}

// Records an id in the map of its kind; the caller chooses the map, so a dialog and a menu may
// share a number. On a duplicate, emplace leaves the earlier entry in place, and the message can
// name where it was first used.
bool ResourceParser::claim_id(std::map<int32_t, SourcePlace>& used, const char* kind, int32_t id) {
    const auto [it, inserted] = used.emplace(id, SourcePlace{m_file, m_line});
    if (!inserted) {
        return fail(std::string("duplicate ") + kind + " id " + std::to_string(id) + " (first at " + it->second.file +
                    ":" + std::to_string(it->second.line) + ")");
    }
    return true;
}

bool ResourceParser::parse_top_statement(const std::vector<Token>& tokens) {
    const std::string& head = tokens[0].value;
    std::string error;
    int64_t id = 0;
    if (head == "end") {
        return fail("'end' without an open block");
    }
    if (head == "bitmap" || head == "cursor") {
        return parse_file_resource(tokens, head == "cursor");
    }
    if (head == "string") {
        std::string text;
        // The chain stops at the first failure, so error holds the message of the reader that
        // failed. The statements below use the same pattern.
        if (!read_number(token_at(tokens, 1), "the string id", resource_id_range, id, error) ||
            !read_text(token_at(tokens, 2), "the string", text, error)) {
            return fail(error);
        }
        if (tokens.size() > 3) {
            return fail("unexpected " + describe(tokens[3]) + " after the string");
        }
        if (!claim_id(m_string_ids, "string", static_cast<int32_t>(id))) {
            return false;
        }
        m_set.strings.push_back({static_cast<int32_t>(id), text});
        return true;
    }
    if (head == "menu" || head == "accelerators") {
        const std::string what = "the " + head + " id";
        if (!read_number(token_at(tokens, 1), what.c_str(), resource_id_range, id, error)) {
            return fail(error);
        }
        if (tokens.size() > 2) {
            return fail("unexpected " + describe(tokens[2]) + " after " + head + " " + tokens[1].value);
        }
        if (!claim_id(head == "menu" ? m_menu_ids : m_accelerator_ids, head.c_str(), static_cast<int32_t>(id))) {
            return false;
        }
        if (head == "menu") {
            m_block = Block::menu;
            m_menu = Menu{static_cast<int32_t>(id), {}};
            // m_menu_levels is a stack of the item lists still open, innermost last. It starts
            // with the menu's own list, and new lines go to the list on top.
            m_menu_levels.assign(1, &m_menu.items);
        } else {
            m_block = Block::accelerators;
            m_accelerators = AcceleratorList{static_cast<int32_t>(id), {}};
        }
        // Remembered for the message about a missing 'end'; the name is also used in other
        // messages about the block.
        m_block_start = SourcePlace{m_file, m_line};
        m_block_name = head + " " + tokens[1].value;
        return true;
    }
    if (head == "dialog") {
        std::vector<Attribute> attributes;
        // Built in a local and moved to m_dialog only after all checks, the id claim among them,
        // have passed.
        Dialog dialog;
        if (!read_number(token_at(tokens, 1), "the dialog id", resource_id_range, id, error) ||
            !split_attributes(tokens, 2, attributes, error) ||
            !check_attribute_keys(attributes, {"size", "caption", "style", "font"}, "a dialog", error) ||
            !read_required_pair(attributes, "size", extent_range, dialog.cx, dialog.cy, error) ||
            !read_optional_style(attributes, dialog.style, error)) {
            return fail(error);
        }
        if (const Attribute* caption = find_attribute(attributes, "caption")) {
            if (caption->value.size() != 1 || !read_text(&caption->value[0], "caption=", dialog.caption, error)) {
                // Readers write error only when they fail, so it is still empty if the value had
                // the wrong number of tokens. Otherwise read_text has explained what it found.
                return fail(error.empty() ? "caption= expects one quoted text" : error);
            }
        }
        if (const Attribute* font = find_attribute(attributes, "font")) {
            const std::vector<Token>& v = font->value;
            int64_t points = 0;
            if (v.size() != 3 || v[1].kind != TokenKind::comma) {
                return fail("font= expects POINTS,\"FACE\"");
            }
            if (!read_number(&v[0], "font= points", font_points_range, points, error) ||
                !read_text(&v[2], "font= face", dialog.font_face, error)) {
                return fail(error);
            }
            dialog.font_points = static_cast<int16_t>(points);
        }
        // Claimed after the attributes are checked, so a line with both a bad attribute and a
        // duplicate id reports the attribute.
        if (!claim_id(m_dialog_ids, "dialog", static_cast<int32_t>(id))) {
            return false;
        }
        dialog.id = static_cast<int32_t>(id);
        m_dialog = std::move(dialog);
        m_block = Block::dialog;
        m_block_start = SourcePlace{m_file, m_line};
        m_block_name = "dialog " + tokens[1].value;
        return true;
    }
    return fail("unknown statement '" + head + "'");
}

bool ResourceParser::parse_file_resource(const std::vector<Token>& tokens, bool cursor) {
    const char* kind = cursor ? "cursor" : "bitmap";
    std::string error;
    int64_t id = 0;
    std::string name;
    std::vector<Attribute> attributes;
    FileEntry entry;
    const std::string id_what = std::string("the ") + kind + " id";
    if (!read_number(token_at(tokens, 1), id_what.c_str(), resource_id_range, id, error) ||
        !read_text(token_at(tokens, 2), "the file name", name, error) ||
        !split_attributes(tokens, 3, attributes, error)) {
        return fail(error);
    }
    if (cursor) {
        if (!check_attribute_keys(attributes, {"hotspot"}, "a cursor", error)) {
            return fail(error);
        }
        // Without the attribute the hotspot stays at 0,0.
        if (const Attribute* hotspot = find_attribute(attributes, "hotspot")) {
            if (!read_pair(*hotspot, extent_range, extent_range, entry.hotspot_x, entry.hotspot_y, error)) {
                return fail(error);
            }
        }
    } else if (!attributes.empty()) {
        return fail("unknown attribute '" + attributes[0].key + "' for a bitmap");
    }
    // Names are relative to the resource file, not the working directory: "ok.bmp" in
    // "res/app.txt" gives "res/ok.bmp". A leading '/' is kept as an absolute path, and an empty
    // name stays empty instead of turning into the folder.
    const std::string path = name.empty() || name[0] == '/' ? name : folder_of(m_file) + name;
    if (!read_binary_file(path, entry.bytes)) {
        return fail("cannot read " + std::string(kind) + " file '" + path + "'");
    }
    // A BMP file starts with a 14-byte header whose first two bytes are 'B' and 'M'. The size is
    // tested first because the other tests index into the bytes.
    if (!cursor && (entry.bytes.size() < 14 || entry.bytes[0] != 'B' || entry.bytes[1] != 'M')) {
        return fail("'" + path + "' is not a BMP file");
    }
    // Only a cursor can be empty at this point, as a bitmap that short has already failed. The
    // content of a cursor is not checked further.
    if (entry.bytes.empty()) {
        return fail("cursor file '" + path + "' is empty");
    }
    if (!claim_id(cursor ? m_cursor_ids : m_bitmap_ids, kind, static_cast<int32_t>(id))) {
        return false;
    }
    entry.id = static_cast<int32_t>(id);
    // Added so that the depfile lists the image as well, and a change to it can trigger a new
    // build.
    m_set.dependencies.push_back(path);
    (cursor ? m_set.cursors : m_set.bitmaps).push_back(std::move(entry));
    return true;
}

bool ResourceParser::parse_dialog_line(const std::vector<Token>& tokens) {
    const std::string& head = tokens[0].value;
    // Tested before the class name, because "end" would itself pass as one.
    if (head == "end") {
        if (tokens.size() > 1) {
            return fail("unexpected " + describe(tokens[1]) + " after 'end'");
        }
        return close_block();
    }
    if (!is_class_name(head)) {
        return fail("expected a control class name, found '" + head + "'");
    }
    std::string error;
    int64_t id = 0;
    std::vector<Attribute> attributes;
    ControlLine control;
    control.class_name = head;
    if (!read_number(token_at(tokens, 1), "the control id", control_id_range, id, error) ||
        !read_text(token_at(tokens, 2), "the control text", control.text, error) ||
        !split_attributes(tokens, 3, attributes, error) ||
        !check_attribute_keys(attributes, {"at", "size", "style"}, "a control", error) ||
        !read_required_pair(attributes, "at", coordinate_range, control.x, control.y, error) ||
        !read_required_pair(attributes, "size", extent_range, control.cx, control.cy, error) ||
        !read_optional_style(attributes, control.style, error)) {
        return fail(error);
    }
    control.id = static_cast<int32_t>(id);
    // Controls keep the order of their lines. Ids are not compared with one another, so several
    // controls may share one, such as -1.
    m_dialog.controls.push_back(std::move(control));
    return true;
}

bool ResourceParser::parse_menu_line(const std::vector<Token>& tokens) {
    const std::string& head = tokens[0].value;
    std::string error;
    // The list that new entries join: the menu's own or that of the innermost open popup.
    std::vector<MenuNode>& level = *m_menu_levels.back();
    if (head == "end" || head == "separator") {
        if (tokens.size() > 1) {
            return fail("unexpected " + describe(tokens[1]) + " after '" + head + "'");
        }
        if (head == "separator") {
            level.push_back(MenuNode{plat::MenuItemKind::separator, 0, {}, false, {}});
            return true;
        }
        // One 'end' closes one level. For a menu with a single popup the stack goes 1, 2, 1, 0,
        // and only the step to 0 closes the block.
        m_menu_levels.pop_back();
        return m_menu_levels.empty() ? close_block() : true;
    }
    if (head == "popup") {
        MenuNode popup{plat::MenuItemKind::popup, 0, {}, false, {}};
        if (!read_text(token_at(tokens, 1), "the popup text", popup.text, error)) {
            return fail(error);
        }
        if (tokens.size() > 2) {
            return fail("unexpected " + describe(tokens[2]) + " after the popup text");
        }
        level.push_back(std::move(popup));
        // The pointer leads into an element of the parent list, so that list must not grow while
        // the popup is open. It cannot, because entries are added only to the list on top of the
        // stack; the parent is on top again only after this pointer is popped.
        m_menu_levels.push_back(&level.back().children);
        return true;
    }
    if (head == "item") {
        MenuNode item{plat::MenuItemKind::item, 0, {}, false, {}};
        int64_t id = 0;
        if (!read_number(token_at(tokens, 1), "the command id", command_id_range, id, error) ||
            !read_text(token_at(tokens, 2), "the item text", item.text, error)) {
            return fail(error);
        }
        if (tokens.size() > 3) {
            // The flag must be a bare word; a quoted "grayed" is refused.
            if (tokens[3].kind != TokenKind::word || tokens[3].value != "grayed") {
                return fail("unexpected " + describe(tokens[3]) + " after the item text");
            }
            if (tokens.size() > 4) {
                return fail("unexpected " + describe(tokens[4]) + " after 'grayed'");
            }
            item.grayed = true;
        }
        item.id = static_cast<int32_t>(id);
        level.push_back(std::move(item));
        return true;
    }
    return fail("unknown menu statement '" + head + "'");
}

bool ResourceParser::parse_accelerator_line(const std::vector<Token>& tokens) {
    const std::string& head = tokens[0].value;
    if (head == "end") {
        if (tokens.size() > 1) {
            return fail("unexpected " + describe(tokens[1]) + " after 'end'");
        }
        return close_block();
    }
    std::string error;
    AcceleratorKey key{};
    int64_t command = 0;
    // The lexer does not split at '+', so "Ctrl+Shift+F5" arrives as a single word, provided it is
    // written without blanks.
    if (!parse_accelerator_key(head, key, error) ||
        !read_number(token_at(tokens, 1), "the command id", command_id_range, command, error)) {
        return fail(error);
    }
    if (tokens.size() > 2) {
        return fail("unexpected " + describe(tokens[2]) + " after the command id");
    }
    // Compares resolved keys, not their spelling, so "Esc" clashes with "Escape" and
    // "Ctrl+Shift+A" with "Shift+Ctrl+a". Two keys may still carry the same command.
    for (const plat::Accelerator& earlier : m_accelerators.entries) {
        if (earlier.key == key.virtual_key && earlier.modifiers == key.modifiers) {
            return fail("key '" + head + "' given twice in " + m_block_name);
        }
    }
    m_accelerators.entries.push_back({key.virtual_key, key.modifiers, static_cast<uint16_t>(command)});
    return true;
}

// Moves the finished block into the set and returns to the top level. The moved-from member is
// assigned anew when the next block of its kind opens, so nothing carries over. Returns true so
// that the handlers of 'end' can pass it on as their answer.
bool ResourceParser::close_block() {
    switch (m_block) {
        case Block::dialog: m_set.dialogs.push_back(std::move(m_dialog)); break;
        case Block::menu: m_set.menus.push_back(std::move(m_menu)); break;
        case Block::accelerators: m_set.accelerators.push_back(std::move(m_accelerators)); break;
        case Block::none: break;
    }
    m_block = Block::none;
    return true;
}

}  // namespace rescomp
