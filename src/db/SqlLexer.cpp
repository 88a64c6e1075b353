/*
 * Cuts SQL text into tokens in one pass from left to right and puts token texts back together. The
 * scanner picks a token kind from the current character and the next one, asks a helper where the
 * token ends, and continues there. Spaces and comments are tokens too and no character is dropped,
 * so joining an unedited list gives the input back exactly. Quoted texts and block comments
 * without an end run to the end of the input instead of failing.
 */
#include "SqlLexer.h"

namespace orbex::db::sql {
namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// End of a quoted part starting at `i` (quote char doubled inside means itself).
qsizetype quotedEnd(const QString& s, qsizetype i)
{
    const QChar q = s[i];
    // In 'a''b' the quotes at 2 and 3 are skipped as a pair and the one at 5 closes, so the result
    // is 6.
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s[j] == q) {
            if (j + 1 < s.size() && s[j + 1] == q) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

// End of an E'...' text starting at `i` (the quote): a backslash escapes the next character.
qsizetype escapedEnd(const QString& s, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s[j] == u'\\') {
            // May step past the end when the backslash is the last character; the final return
            // gives the size, not j.
            j += 2;
        } else if (s[j] == u'\'') {
            if (j + 1 < s.size() && s[j + 1] == u'\'') {
                j += 2;
                continue;
            }
            return j + 1;
        } else {
            ++j;
        }
    }
    return s.size();
}

// End of a q'X...X' text whose q is at `i` (X any character; brackets close with their pair).
qsizetype alternativeQuoteEnd(const QString& s, qsizetype i)
{
    // The caller has checked that i + 2 is inside the text.
    const QChar open = s[i + 2];
    QChar close = open;
    if (open == u'[') close = u']';
    else if (open == u'{') close = u'}';
    else if (open == u'(') close = u')';
    else if (open == u'<') close = u'>';
    // A quote alone does not end the text, only the closing character right before one: q'[it's]'
    // is a single token.
    for (qsizetype j = i + 3; j + 1 < s.size(); ++j)
        if (s[j] == close && s[j + 1] == u'\'') return j + 2;
    return s.size();
}

// End of a /* */ comment at `i`; comments nest, as the server reads them.
qsizetype blockCommentEnd(const QString& s, qsizetype i)
{
    int depth = 0;
    qsizetype j = i;
    while (j + 1 < s.size()) {
        if (s[j] == u'/' && s[j + 1] == u'*') {
            // The opening at i is counted here as well, so depth is 1 before any close can bring
            // it back to 0.
            ++depth;
            j += 2;
        } else if (s[j] == u'*' && s[j + 1] == u'/') {
            j += 2;
            if (--depth == 0) return j;
        } else {
            ++j;
        }
    }
    return s.size();
}

// "$tag$" at i (tag may be empty), or 0 when there is none.
qsizetype dollarTagLength(const QString& s, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < s.size() && s[j].isDigit()) return 0;  // $1 is a positional parameter
    while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_')) ++j;
    // The length counts both dollar signs: 2 for $$, 4 for $ab$.
    return j < s.size() && s[j] == u'$' ? j - i + 1 : 0;
}

}  // namespace

bool Token::is(const char* word) const
{
    // A quoted name never matches, so "end" in double quotes is not taken for the keyword.
    return kind == Kind::Name && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

Tokens tokenize(const QString& s)
{
    static const QString twoCharSymbols[] = {"::", ":=", "<=", ">=", "<>", "!=", "||", "=>", ".."};
    Tokens out;
    const qsizetype n = s.size();
    out.reserve(size_t(n / 3 + 8));
    qsizetype i = 0;
    // Each branch must pass an end beyond i, or the loop would not advance.
    auto take = [&](Token::Kind k, qsizetype end) {
        out.push_back({k, s.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace()) ++j;
            take(Token::Kind::Space, j);
        } else if (c == u'-' && next == u'-') {
            // The line break belongs to the comment: wherever the comment goes, it still ends there.
            const qsizetype j = s.indexOf(u'\n', i);
            take(Token::Kind::Comment, j < 0 ? n : j + 1);
        } else if (c == u'/' && next == u'*') {
            take(Token::Kind::Comment, blockCommentEnd(s, i));
        } else if ((c == u'e' || c == u'E') && next == u'\'' && !(i > 0 && isNameChar(s[i - 1]))) {
            take(Token::Kind::String, escapedEnd(s, i + 1));
        } else if ((c == u'q' || c == u'Q') && next == u'\'' && i + 2 < n && !s[i + 2].isSpace()
                   && !(i > 0 && isNameChar(s[i - 1]))) {
            take(Token::Kind::String, alternativeQuoteEnd(s, i));
        } else if (c == u'\'') {
            take(Token::Kind::String, quotedEnd(s, i));
        } else if (c == u'"') {
            take(Token::Kind::QuotedName, quotedEnd(s, i));
        } else if (c == u'$' && dollarTagLength(s, i) > 0) {
            const QString tag = s.mid(i, dollarTagLength(s, i));
            const qsizetype j = s.indexOf(tag, i + tag.size());
            // The whole body is one String, so semicolons and :names inside it are not seen as
            // tokens.
            take(Token::Kind::String, j < 0 ? n : j + tag.size());
        } else if (isNameStart(c)) {
            qsizetype j = i;
            while (j < n && isNameChar(s[j])) ++j;
            take(Token::Kind::Name, j);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            // A dot followed by another dot is left alone: 1..10 gives 1, .. and 10.
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || (s[j] == u'.' && !(j + 1 < n && s[j + 1] == u'.')))) ++j;
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                // The exponent counts only if a digit follows; 1else stays the number 1 and the
                // name else.
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit()) ++k;
                    j = k;
                }
            }
            take(Token::Kind::Number, j);
        } else if (c == u':' && (isNameChar(next)) && !(i > 0 && s[i - 1] == u':')) {
            // The token keeps its colon. In x::text the second colon is no name character, so ::
            // becomes a symbol and text a name.
            qsizetype j = i + 1;
            while (j < n && isNameChar(s[j])) ++j;
            take(Token::Kind::Param, j);
        } else {
            // Operators not in the list come out one character at a time.
            qsizetype len = 1;
            for (const QString& sym : twoCharSymbols)
                if (QStringView(s).mid(i, 2) == sym) len = 2;
            take(Token::Kind::Symbol, i + len);
        }
    }
    return out;
}

QString join(const Tokens& tokens, size_t from, size_t to)
{
    QString out;
    qsizetype length = 0;
    // Summing the lengths first lets the text be built in one allocation; a `to` beyond the list
    // is cut to its size.
    for (size_t i = from; i < tokens.size() && i < to; ++i) length += tokens[i].text.size();
    out.reserve(length);
    for (size_t i = from; i < tokens.size() && i < to; ++i) out += tokens[i].text;
    return out;
}

}  // namespace orbex::db::sql
