/*
 * Turns the bytes of a help file into topics made of blocks, and blocks into plain and link spans,
 * then finds topics by id. Parsing is one pass over the lines: each is trimmed and tried as a
 * topic line, a contents line, an empty line and a list item before it counts as running text.
 * Text gathers in one open block, which is split into spans when something closes it. Nothing in
 * the text makes parsing fail, since malformed markup stays as plain text; only reading the file
 * can fail.
 */
#include "help_file.h"
#include <filesystem>
#include <fstream>
#include <iterator>

namespace plat::detail {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text, so it must not outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// A whole decimal number, optionally negative, within 32 bits.
bool parse_id(std::string_view s, int32_t& id) {
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    // Ten digits hold every 32-bit value and cannot overflow the 64-bit sum. Leading zeros count
    // too, so eleven digits are refused whatever their value.
    if (s.empty() || s.size() > 10) return false;
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // The sign goes on before the range check, so -2147483648 passes while 2147483648 does not.
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    id = static_cast<int32_t>(value);
    return true;
}

// "#ID" or "#ID Title".
bool parse_topic_line(std::string_view line, int32_t& id, std::string& title) {
    if (line.empty() || line[0] != '#') return false;
    line.remove_prefix(1);
    size_t end = 0;
    while (end < line.size() && !is_blank(line[end])) ++end;
    // The id must be the whole word after the '#'. "#12 Printing" gives 12 and "Printing"; "#
    // Note" and "#12a" are no topic lines and stay text.
    if (!parse_id(line.substr(0, end), id)) return false;
    title = std::string(trim(line.substr(end)));
    return true;
}

bool parse_contents_line(std::string_view line, int32_t& id) {
    constexpr std::string_view keyword = ":contents";
    // A blank must follow the keyword, so ":contentsx 5" and a bare ":contents" are ordinary text.
    if (line.substr(0, keyword.size()) != keyword || line.size() == keyword.size() || !is_blank(line[keyword.size()])) {
        return false;
    }
    return parse_id(trim(line.substr(keyword.size())), id);
}

// Splits a block's joined text into plain runs and {ID|text} links; a brace that does not
// open a well-formed link is plain text.
std::vector<HelpSpan> split_links(const std::string& text) {
    // "See {12|Printing}." becomes "See ", a link to 12 with the text "Printing", and ".".
    std::vector<HelpSpan> spans;
    std::string plain;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '{') {
            const size_t bar = text.find('|', pos);
            const size_t close = text.find('}', pos);
            int32_t target = 0;
            // The bar must come before the closing brace and a valid id must fill the space
            // between brace and bar. In "{a {5|b}" the first brace fails on "a {5" and is kept as
            // text, and the second then opens a link.
            if (bar != std::string::npos && close != std::string::npos && bar < close &&
                parse_id(std::string_view(text).substr(pos + 1, bar - pos - 1), target)) {
                if (!plain.empty()) {
                    spans.push_back({std::move(plain), false, 0});
                    // A moved-from string has no specified contents, so it is emptied before the
                    // next run.
                    plain.clear();
                }
                spans.push_back({text.substr(bar + 1, close - bar - 1), true, target});
                pos = close + 1;
                continue;
            }
        }
        plain.push_back(text[pos++]);
    }
    if (!plain.empty()) {
        spans.push_back({std::move(plain), false, 0});
    }
    return spans;
}

}  // namespace

HelpFile HelpFile::parse(std::string_view bytes) {
    HelpFile help;
    // Points into m_topics, whose growth may move the topics, so it is set again after each
    // push_back.
    HelpTopic* topic = nullptr;
    std::string block_text;
    HelpBlockKind block_kind = HelpBlockKind::paragraph;
    bool block_open = false;

    auto close_block = [&] {
        // With no topic yet the text is dropped here.
        if (block_open && topic != nullptr) {
            topic->blocks.push_back({block_kind, split_links(block_text)});
        }
        block_open = false;
        block_text.clear();
    };

    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        const std::string_view raw = bytes.substr(pos, end - pos);
        // CR LF, a lone LF and a lone CR all end a line.
        pos = end;
        // CR LF must count as one end. Taken as two, it would show an empty line after each line
        // and break up paragraphs.
        if (pos < bytes.size() && bytes[pos] == '\r') {
            ++pos;
            if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
        } else if (pos < bytes.size()) {
            ++pos;
        }

        const std::string_view line = trim(raw);
        int32_t id = 0;
        std::string title;
        if (parse_topic_line(line, id, title)) {
            // The open block belongs to the topic before, so it is closed while the pointer still
            // refers to that one.
            close_block();
            help.m_topics.push_back({id, std::move(title), {}});
            topic = &help.m_topics.back();
            continue;
        }
        if (parse_contents_line(line, id)) {
            close_block();
            // A later contents line replaces an earlier one. The current topic stays current, and
            // text after this line goes on in it as a new block.
            help.m_has_contents_id = true;
            help.m_contents_id = id;
            continue;
        }
        if (line.empty()) {
            close_block();
            continue;
        }
        // Trimming has cut a lone "- " down to "-", which therefore counts as text.
        if (line.substr(0, 2) == "- ") {
            close_block();
            block_open = true;
            block_kind = HelpBlockKind::list_item;
            block_text = std::string(trim(line.substr(2)));
            continue;
        }
        // List items continue over several lines just as paragraphs do, with one space at each
        // join.
        if (block_open) {
            block_text += ' ';
            block_text += line;
        } else {
            block_open = true;
            block_kind = HelpBlockKind::paragraph;
            block_text = std::string(line);
        }
    }
    // The last block may have no empty line after it.
    close_block();
    return help;
}

// The help object is replaced only after a complete read, so on failure it keeps what it held. An
// empty file loads successfully, with no topics.
bool HelpFile::load(const std::string& path, HelpFile& help) {
    std::error_code error;
    // On some systems a directory can be opened as a stream, so it is ruled out first. The
    // error_code form reports a missing path without throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return false;
    }
    help = parse(bytes);
    return true;
}

const HelpTopic* HelpFile::find(int32_t id) const {
    for (const HelpTopic& topic : m_topics) {
        if (topic.id == id) {
            return &topic;
        }
    }
    return nullptr;
}

// A contents id that no topic carries falls back to the first topic.
const HelpTopic* HelpFile::contents() const {
    if (m_has_contents_id) {
        if (const HelpTopic* named = find(m_contents_id)) {
            return named;
        }
    }
    return m_topics.empty() ? nullptr : &m_topics.front();
}

}  // namespace plat::detail
