/*
 * Scans and edits token vectors by index. The scans answer with positions, and a dotted name found
 * by dottedNameAt can go straight to foldedDotted. The edits tokenize their replacement text and
 * move the result into the caller's vector. An edit that changes the token count shifts everything
 * behind it, so positions found earlier there must be searched again, or gathered beforehand as
 * edits for spliceAll.
 */
#include "SqlTokenOps.h"

#include <algorithm>
#include <iterator>

namespace orbex::db::sql {

bool isAnyOf(const Token& tok, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return tok.is(w); });
}

size_t nextSig(const Tokens& t, size_t i)
{
    while (i < t.size() && !t[i].significant()) ++i;
    return i;
}

size_t prevSig(const Tokens& t, size_t i)
{
    // Stepping back before the test leaves out i itself and keeps the unsigned index from wrapping
    // at 0.
    while (i > 0) {
        --i;
        if (t[i].significant()) return i;
    }
    return npos;
}

size_t matchingClose(const Tokens& t, size_t open)
{
    int depth = 0;
    // Starts on the opening parenthesis itself, so "(a(b))" counts 1, 2, 1, 0 and stops at the
    // last token.
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")") && --depth == 0) return i;
    }
    return npos;
}

DottedName dottedNameAt(const Tokens& t, size_t i)
{
    DottedName n;
    n.end = i;
    auto isPart = [&](size_t k) {
        return k < t.size() && (t[k].kind == Token::Kind::Name || t[k].kind == Token::Kind::QuotedName);
    };
    if (!isPart(i)) return n;
    n.parts.push_back(i);
    n.end = i + 1;
    // Spaces and comments may stand around the dots, as the servers read them.
    for (size_t dot = nextSig(t, n.end); dot < t.size() && t[dot].isSymbol(".");) {
        const size_t part = nextSig(t, dot + 1);
        // In "a.*" the dot leads to no name: end still points just past "a", leaving the dot
        // outside.
        if (!isPart(part)) break;
        n.parts.push_back(part);
        n.end = part + 1;
        dot = nextSig(t, n.end);
    }
    return n;
}

QString foldedName(const Token& name)
{
    if (name.kind == Token::Kind::Name) return name.text.toLower();
    const QString inner = name.text.mid(1, name.text.size() - 2);
    // The second test needs a letter: "ABC" folds, while "123" has no case and stays. The quotes
    // remain in the result either way.
    const bool normalForm = inner == inner.toUpper() && inner != inner.toLower();
    return normalForm ? name.text.toLower() : name.text;
}

QString foldedDotted(const Tokens& t, const DottedName& n)
{
    QStringList parts;
    for (size_t p : n.parts) parts << foldedName(t[p]);
    return parts.join(u'.');
}

size_t splice(Tokens& t, size_t from, size_t to, const QString& text)
{
    Tokens repl = tokenize(text);
    const size_t count = repl.size(), old = to - from;
    // The tail moves once: over the place the new tokens take in the old ones' stead.
    const size_t shared = std::min(count, old);
    std::move(repl.begin(), repl.begin() + qsizetype(shared), t.begin() + qsizetype(from));
    if (count < old)
        t.erase(t.begin() + qsizetype(from + count), t.begin() + qsizetype(to));
    else
        t.insert(t.begin() + qsizetype(to), std::make_move_iterator(repl.begin() + qsizetype(shared)),
                 std::make_move_iterator(repl.end()));
    // With from 2, to 5 and two new tokens, slots 2 and 3 are overwritten, slot 4 is erased and 4
    // is returned.
    return from + count;
}

void spliceAll(Tokens& t, const std::vector<Edit>& edits)
{
    if (edits.empty()) return;
    Tokens out;
    out.reserve(t.size() + edits.size() * 4);
    size_t copied = 0;
    for (const Edit& e : edits) {
        // Edit positions refer to the vector as it was passed in, since t keeps its size until the
        // final assignment.
        std::move(t.begin() + qsizetype(copied), t.begin() + qsizetype(e.from), std::back_inserter(out));
        for (Token& r : tokenize(e.text)) out.push_back(std::move(r));
        copied = e.to;
    }
    std::move(t.begin() + qsizetype(copied), t.end(), std::back_inserter(out));
    t = std::move(out);
}

std::vector<std::pair<size_t, size_t>> splitTopLevel(const Tokens& t, size_t from, size_t to, const char* sep)
{
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = from;
    for (size_t i = from; i < to; ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        else if (depth == 0 && t[i].isSymbol(sep)) {
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    // The last part has no separator after it, so an empty range still yields one empty part.
    parts.emplace_back(start, to);
    return parts;
}

QString trimmedText(const Tokens& t, size_t from, size_t to)
{
    while (from < to && t[from].kind == Token::Kind::Space) ++from;
    while (to > from && t[to - 1].kind == Token::Kind::Space) --to;
    return join(t, from, to);
}

QString quoteLiteral(const QString& s)
{
    QString out = s;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

}  // namespace orbex::db::sql
