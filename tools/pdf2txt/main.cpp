// pdf2txt PDF TXT [LAYOUT WORD FIRST LAST]
//
// Writes the text of a PDF into a text file, one line of the page per line. LAYOUT "S" (the
// default) keeps the physical layout, each character in the column its position gives, so
// that fixed-width reports keep their columns; "N"
// gives the text in reading order. WORD is accepted for the calling convention and not used.
// FIRST and LAST limit the pages (1-based, inclusive; clamped to the document).
//
// The output is written to a temporary file beside TXT and renamed over it only when the whole
// document was converted, so a failed run never leaves a partial or emptied file behind.
// Exit codes: 0 done, 1 bad arguments, 2 the PDF cannot be read, 3 the text cannot be written,
// 4 the PDF is encrypted (it needs a password to be opened), 5 out of memory.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <QSaveFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

namespace {

int fail(int code, const QString& message)
{
    std::fprintf(stderr, "pdf2txt: %s\n", qPrintable(message));
    return code;
}

QString fromUstring(const poppler::ustring& text)
{
    const poppler::byte_array utf8 = text.to_utf8();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The page's lines without trailing blanks and without the left margin that all its
// non-empty lines share, so that column positions count from the first printed column.
QStringList withoutMargin(QStringList lines)
{
    qsizetype margin = -1;
    for (QString& line : lines) {
        while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
        if (line.isEmpty()) continue;
        qsizetype indent = 0;
        while (indent < line.size() && line.at(indent) == QLatin1Char(' ')) ++indent;
        margin = margin < 0 ? indent : std::min(margin, indent);
    }
    if (margin > 0)
        for (QString& line : lines) line.remove(0, std::min(margin, line.size()));
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

struct Glyph {
    double x, y, height;
    QChar ch;
};

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Fixed-width reports keep their columns only if each character lands in the column its
// position on the page gives: glyphs are placed on a grid of the page's typical character
// width, and glyphs whose vertical centres are close share a line.
QStringList physicalLines(const poppler::page& page)
{
    std::vector<Glyph> glyphs;
    std::vector<double> widths;
    for (const poppler::text_box& box : page.text_list()) {
        const QString text = fromUstring(box.text());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const poppler::rectf r = box.char_bbox(static_cast<size_t>(i));
            if (r.width() <= 0) continue;
            glyphs.push_back({r.x(), r.y() + r.height() / 2, r.height(), text.at(i)});
            widths.push_back(r.width());
        }
    }
    if (glyphs.empty()) return {};
    const double width = median(widths);
    double left = glyphs.front().x;
    std::vector<double> heights;
    for (const Glyph& g : glyphs) {
        left = std::min(left, g.x);
        heights.push_back(g.height);
    }
    const double tolerance = median(heights) / 2;
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.y < b.y; });

    QStringList lines;
    double lineY = glyphs.front().y;
    QString line;
    for (const Glyph& g : glyphs) {
        if (g.y - lineY > tolerance) {
            lines << line;
            line.clear();
            lineY = g.y;
        }
        const auto column = static_cast<qsizetype>(std::lround((g.x - left) / width));
        if (line.size() <= column) line = line.leftJustified(column + 1, QLatin1Char(' '));
        line[column] = g.ch;
    }
    lines << line;
    return lines;
}

QStringList pageLines(const poppler::page& page, poppler::page::text_layout_enum layout)
{
    if (layout == poppler::page::physical_layout) return withoutMargin(physicalLines(page));
    return withoutMargin(fromUstring(page.text(page.page_rect(), layout))
                             .split(QRegularExpression(QStringLiteral("\r\n|\n|\r|\f"))));
}

}  // namespace

int convert(int argc, char** argv)
{
    if (argc != 3 && argc != 7)
        return fail(1, QStringLiteral("usage: pdf2txt PDF TXT [LAYOUT WORD FIRST LAST]"));
    const QString pdfPath = QString::fromLocal8Bit(argv[1]);
    const QString txtPath = QString::fromLocal8Bit(argv[2]);
    auto layout = poppler::page::physical_layout;
    int first = 1, last = -1;
    if (argc == 7) {
        const QString mode = QString::fromLocal8Bit(argv[3]).toUpper();
        if (mode == QLatin1String("N")) layout = poppler::page::raw_order_layout;
        else if (mode != QLatin1String("S")) return fail(1, QStringLiteral("layout must be S or N"));
        bool okFirst = false, okLast = false;
        first = QString::fromLocal8Bit(argv[5]).toInt(&okFirst);
        last = QString::fromLocal8Bit(argv[6]).toInt(&okLast);
        if (!okFirst || !okLast || first < 1 || last < first)
            return fail(1, QStringLiteral("pages must be two numbers, 1 <= FIRST <= LAST"));
    }

    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(argv[1]));
    if (!document) return fail(2, QStringLiteral("cannot read %1").arg(pdfPath));
    if (document->is_locked()) return fail(4, QStringLiteral("%1 is encrypted (it needs a password)").arg(pdfPath));
    const int pages = document->pages();
    if (last < 0 || last > pages) last = pages;

    QSaveFile out(txtPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return fail(3, QStringLiteral("cannot write %1: %2").arg(txtPath, out.errorString()));
    for (int i = first - 1; i < last; ++i) {
        std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page) return fail(2, QStringLiteral("cannot read page %1 of %2").arg(i + 1).arg(pdfPath));
        for (const QString& line : pageLines(*page, layout))
            out.write(line.toUtf8() + '\n');
    }
    if (!out.commit()) return fail(3, QStringLiteral("cannot write %1: %2").arg(txtPath, out.errorString()));
    return 0;
}

// Whoever runs the converter may limit its memory: a document that would need more ends it
// with its own exit code instead of an abort.
int main(int argc, char** argv)
{
    try {
        return convert(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail(5, QStringLiteral("out of memory"));
    }
}
