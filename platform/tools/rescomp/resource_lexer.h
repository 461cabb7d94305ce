#pragma once
// Splits one resource line (already Windows-1252) into words, quoted texts and the
// punctuation of attributes: '=', ',' and '|'.
#include <string>
#include <string_view>
#include <vector>

namespace rescomp {

enum class TokenKind { word, text, equals, comma, bar };

struct Token {
    TokenKind kind;
    std::string value;  // a word as written, a text with its escapes resolved
};

// Answers false with a message on an unterminated text, an unknown escape or a control
// character inside a text. A line whose first non-blank character is '#' is a comment.
bool lex_line(std::string_view line, std::vector<Token>& tokens, std::string& error);

// How a token reads in an error message.
std::string describe(const Token& token);

}  // namespace rescomp
