#pragma once
// Reads resource text files into a ResourceSet.
//
// The files are UTF-8, one statement a line; blank lines and lines starting with '#' are
// skipped. Statements:
//   dialog ID size=CX,CY [caption="..."] [style=A|B|0x10] [font=POINTS,"FACE"]
//     CLASS ID "text" at=X,Y size=CX,CY [style=...]     one line per control, in tab order
//   end
//   menu ID
//     popup "text" ... end      (popups nest)
//     item ID "text" [grayed]
//     separator
//   end
//   accelerators ID
//     KEY COMMAND               e.g. "Alt+F 32813", "D 32784", "Ctrl+Shift+F5 100"
//   end
//   string ID "text"
//   bitmap ID "file.bmp"        a BMP file, relative to the resource file
//   cursor ID "file" [hotspot=X,Y]
// Texts take the escapes \n, \t, \" and \\. A dialog without font= uses 8-point
// "MS Sans Serif"; styles are taken exactly as written.
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "resource_lexer.h"
#include "resource_model.h"

namespace rescomp {

class ResourceParser {
public:
    explicit ResourceParser(ResourceSet& set);

    // Both answer false on the first fault; error() then reads "FILE:LINE: message".
    bool parse_file(const std::string& path);
    bool parse_text(const std::string& path, std::string_view text);

    const std::string& error() const { return m_error; }

private:
    enum class Block { none, dialog, menu, accelerators };

    bool parse_line(const std::vector<Token>& tokens);
    bool parse_top_statement(const std::vector<Token>& tokens);
    bool parse_dialog_line(const std::vector<Token>& tokens);
    bool parse_menu_line(const std::vector<Token>& tokens);
    bool parse_accelerator_line(const std::vector<Token>& tokens);
    bool parse_file_resource(const std::vector<Token>& tokens, bool cursor);
    bool close_block();
    bool claim_id(std::map<int32_t, SourcePlace>& used, const char* kind, int32_t id);
    bool fail(const std::string& message);

    ResourceSet& m_set;
    std::string m_error;
    std::string m_file;
    int m_line = 0;

    Block m_block = Block::none;
    SourcePlace m_block_start;
    std::string m_block_name;
    Dialog m_dialog;
    Menu m_menu;
    std::vector<std::vector<MenuNode>*> m_menu_levels;
    AcceleratorList m_accelerators;

    std::map<int32_t, SourcePlace> m_dialog_ids, m_menu_ids, m_accelerator_ids, m_string_ids,
        m_bitmap_ids, m_cursor_ids;
};

}  // namespace rescomp
