/*
 * Cuts a line into tokens in one pass from left to right. The character at the current position
 * decides the kind: blanks are skipped, a quote starts a text, '=', ',' and '|' stand alone, and
 * anything else starts a word. The helper for texts shares the position with the main loop and
 * leaves it after the closing quote. On failure the token list may hold the tokens found so far.
 */
#include "resource_lexer.h"

namespace rescomp {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
// The quote is included so that it ends a word: ab"c" gives the word ab and the text c.
bool is_punctuation(char c) { return c == '=' || c == ',' || c == '|' || c == '"'; }

// Reads a quoted text starting after its opening quote; `pos` ends after the closing one.
bool lex_text(std::string_view line, size_t& pos, std::string& value, std::string& error) {
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') {
            return true;
        }
        if (c == '\\') {
            // A backslash as the last character has nothing to escape, so the text counts as
            // unterminated.
            if (pos >= line.size()) {
                break;
            }
            const char e = line[pos++];
            switch (e) {
                case 'n': value.push_back('\n'); break;
                case 't': value.push_back('\t'); break;
                case '"': value.push_back('"'); break;
                case '\\': value.push_back('\\'); break;
                default:
                    error = std::string("unknown escape '\\") + e + "' in a text";
                    return false;
            }
            continue;
        }
        // A raw tab is accepted as well as the escape \t.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            error = "control character in a text";
            return false;
        }
        value.push_back(c);
    }
    error = "unterminated text";
    return false;
}

}  // namespace

bool lex_line(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    tokens.clear();
    size_t pos = 0;
    while (pos < line.size() && is_blank(line[pos])) {
        ++pos;
    }
    // Only a '#' at the start is a comment; later in the line it is an ordinary word character.
    // Comment and blank lines both succeed with no tokens.
    if (pos < line.size() && line[pos] == '#') {
        return true;
    }
    while (pos < line.size()) {
        const char c = line[pos];
        if (is_blank(c)) {
            ++pos;
        } else if (c == '"') {
            ++pos;
            Token token{TokenKind::text, {}};
            if (!lex_text(line, pos, token.value, error)) {
                return false;
            }
            tokens.push_back(std::move(token));
        } else if (c == '=' || c == ',' || c == '|') {
            tokens.push_back({c == '=' ? TokenKind::equals : c == ',' ? TokenKind::comma : TokenKind::bar,
                              std::string(1, c)});
            ++pos;
        } else {
            const size_t start = pos;
            // Takes at least one character, since the branches above have ruled out blanks and
            // punctuation; the outer loop therefore moves on.
            while (pos < line.size() && !is_blank(line[pos]) && !is_punctuation(line[pos])) {
                ++pos;
            }
            tokens.push_back({TokenKind::word, std::string(line.substr(start, pos - start))});
        }
    }
    return true;
}

std::string describe(const Token& token) {
    if (token.kind == TokenKind::text) {
        return "text \"" + token.value + "\"";
    }
    return "'" + token.value + "'";
}

}  // namespace rescomp
