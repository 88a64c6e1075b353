#pragma once
// Navigation and editing helpers over rewriter tokens (internal to the rewriter).
#include "SqlLexer.h"

#include <QStringList>

#include <initializer_list>

namespace orbex::db::sql {

constexpr size_t npos = size_t(-1);

// Whether the token is one of the keywords `words` (case-insensitive).
bool isAnyOf(const Token& tok, std::initializer_list<const char*> words);

// First significant token at or after i (tokens.size() when none).
size_t nextSig(const Tokens& t, size_t i);
// Last significant token before i (npos when none).
size_t prevSig(const Tokens& t, size_t i);
// The ")" matching the "(" at `open` (npos when unbalanced).
size_t matchingClose(const Tokens& t, size_t open);

// A dotted name: name tokens joined by "." with nothing between them.
struct DottedName {
    std::vector<size_t> parts;  // token indices of the names
    size_t end = 0;             // one past the last part
    size_t size() const { return parts.size(); }
};
// The dotted name starting at i (empty when tokens[i] is not a name).
DottedName dottedNameAt(const Tokens& t, size_t i);

// A name as PostgreSQL spells it: unquoted names in lower case; quoted names in the
// original's normal form (no lower-case letter) folded to lower case, others kept.
QString foldedName(const Token& name);
// Folded parts joined by ".".
QString foldedDotted(const Tokens& t, const DottedName& n);

// Replaces tokens [from, to) by the tokens of `text`; returns the index after them.
size_t splice(Tokens& t, size_t from, size_t to, const QString& text);

// Several replacements at once, in one pass over the tokens (a splice each would move the
// tail every time): ranges in increasing order, not overlapping.
struct Edit {
    size_t from, to;
    QString text;
};
void spliceAll(Tokens& t, const std::vector<Edit>& edits);

// Top-level ranges of [from, to) separated by the symbol `sep` (e.g. ","), paren-aware.
std::vector<std::pair<size_t, size_t>> splitTopLevel(const Tokens& t, size_t from, size_t to, const char* sep);

// Text of [from, to) without leading and trailing spaces (comments kept).
QString trimmedText(const Tokens& t, size_t from, size_t to);

// A SQL text literal.
QString quoteLiteral(const QString& s);

}  // namespace orbex::db::sql
