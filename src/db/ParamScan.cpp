#include "ParamScan.h"

namespace orbex::db::detail {
namespace {

// ":1" is a parameter too (the original names positional parameters by number).
bool isNameStart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Walks a SQL text, calling `onCode` for each character outside quotes and comments and
// `onComment` for each comment's range. Returns nothing; the callbacks see positions.
template <typename Code, typename Comment>
void walk(const QString& s, Code onCode, Comment onComment)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            // '' and "" inside are escaped quotes: the loop simply re-enters the quote.
            qsizetype j = i + 1;
            while (j < n && s[j] != c) ++j;
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            qsizetype j = i;
            while (j < n && s[j] != u'\n') ++j;
            onComment(i, j);
            i = j;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            onComment(i, j);
            i = j;
        } else if (c == u'$' && (i == 0 || !isNameChar(s[i - 1]))) {
            // Dollar quoting: $tag$ ... $tag$ (the tag may be empty).
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_') && !(j == i + 1 && s[j].isDigit())) ++j;
            if (j < n && s[j] == u'$') {
                const QString tag = s.mid(i, j - i + 1);
                qsizetype end = s.indexOf(tag, j + 1);
                i = end < 0 ? n : end + tag.size();
            } else {
                i = onCode(i);
            }
        } else {
            i = onCode(i);
        }
    }
}

}  // namespace

std::vector<ParamRef> findParamRefs(const QString& sql)
{
    std::vector<ParamRef> refs;
    walk(
        sql,
        [&](qsizetype i) -> qsizetype {
            if (sql[i] != u':') return i + 1;
            if (i + 1 < sql.size() && sql[i + 1] == u':') return i + 2;  // a cast
            qsizetype j = i + 1;
            if (j >= sql.size() || !isNameStart(sql[j])) return j;
            while (j < sql.size() && isNameChar(sql[j])) ++j;
            refs.push_back({i, j - i, sql.mid(i + 1, j - i - 1)});
            return j;
        },
        [](qsizetype, qsizetype) {});
    return refs;
}

QString stripComments(const QString& sql)
{
    QString out;
    qsizetype copied = 0;
    walk(
        sql, [](qsizetype i) { return i + 1; },
        [&](qsizetype from, qsizetype to) {
            out += QStringView(sql).mid(copied, from - copied);
            out += u' ';
            copied = to;
        });
    out += QStringView(sql).mid(copied);
    return out.trimmed();
}

}  // namespace orbex::db::detail
