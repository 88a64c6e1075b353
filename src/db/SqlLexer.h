#pragma once
// Tokens of an Oracle-dialect SQL text, for the rewriter. Joining the texts of all tokens
// gives back the input unchanged, so rewrites touch only the tokens they mean to.
#include <QString>

#include <vector>

namespace orbex::db::sql {

struct Token {
    enum class Kind {
        Space,        // blanks and line breaks
        Comment,      // -- to the end of the line and its line break, or /* ... */ (nested)
        String,       // '...' with '' inside; E'...' with \ escapes; q'[...]'; $tag$...$tag$
        QuotedName,   // "..."
        Name,         // identifier or keyword: letters, digits, _, $, #
        Number,
        Param,        // :name or :1
        Symbol,       // punctuation and operators ("::", ":=", "<=", "||", ...)
    };
    Kind kind;
    QString text;

    bool isName() const { return kind == Kind::Name; }
    // Case-insensitive keyword or identifier check (names only).
    bool is(const char* word) const;
    bool isSymbol(const char* symbol) const { return kind == Kind::Symbol && text == QLatin1String(symbol); }
    // Neither space nor comment.
    bool significant() const { return kind != Kind::Space && kind != Kind::Comment; }
};

using Tokens = std::vector<Token>;

Tokens tokenize(const QString& sql);
QString join(const Tokens& tokens, size_t from = 0, size_t to = size_t(-1));

}  // namespace orbex::db::sql
