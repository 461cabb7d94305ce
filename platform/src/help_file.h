#pragma once
// Our help file: Windows-1252 text with any line ends.
//   #ID Title          starts the topic of context id ID
//   :contents ID       names the contents topic (else the first topic is)
// Inside a topic, paragraphs are separated by empty lines and their lines joined; a line
// starting with "- " starts a list item; {ID|text} is a link to topic ID. Text before the
// first topic is ignored, and anything not read as markup is plain text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::detail {

struct HelpSpan {
    std::string text;
    bool is_link = false;
    int32_t target = 0;  // the linked topic's id
};

enum class HelpBlockKind { paragraph, list_item };

struct HelpBlock {
    HelpBlockKind kind = HelpBlockKind::paragraph;
    std::vector<HelpSpan> spans;
};

struct HelpTopic {
    int32_t id = 0;
    std::string title;
    std::vector<HelpBlock> blocks;
};

class HelpFile {
public:
    static HelpFile parse(std::string_view bytes);

    // False when the file cannot be read.
    static bool load(const std::string& path, HelpFile& help);

    const std::vector<HelpTopic>& topics() const { return m_topics; }

    // The first topic with that id, or null.
    const HelpTopic* find(int32_t id) const;

    // The topic named by ":contents", else the first; null for a file without topics.
    const HelpTopic* contents() const;

private:
    std::vector<HelpTopic> m_topics;
    bool m_has_contents_id = false;
    int32_t m_contents_id = 0;
};

}  // namespace plat::detail
