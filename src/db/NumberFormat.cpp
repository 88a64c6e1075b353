// formatNumber: "#,##0.00"-style masks with the Brazilian separators.
#include "Field.h"

#include <QStringList>

#include <cmath>

namespace orbex::db {

namespace {

bool isPlaceholder(QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; }

// Formats the magnitude only; a sign is up to the caller. With "#,##0.00", 1234.5 becomes
// "1234.50", then "1.234,50".
QString formatSection(double value, const QString& mask)
{
    // A mask without placeholders becomes all prefix with an empty body, so a zero section of
    // plain text shows just that text.
    const qsizetype first = [&] {
        for (qsizetype i = 0; i < mask.size(); ++i)
            if (isPlaceholder(mask[i])) return i;
        return mask.size();
    }();
    qsizetype last = mask.size() - 1;
    while (last >= first && !isPlaceholder(mask[last])) --last;
    QString prefix = mask.left(first), suffix = mask.mid(last + 1);
    prefix.remove(u'"').remove(u'\'');
    suffix.remove(u'"').remove(u'\'');
    const QString body = mask.mid(first, last - first + 1);

    const qsizetype point = body.indexOf(u'.');
    const QString intMask = point < 0 ? body : body.left(point);
    const QString decMask = point < 0 ? QString() : body.mid(point + 1);
    const bool grouped = intMask.contains(u',');
    const int minInt = int(intMask.count(u'0'));
    const int minDec = int(decMask.count(u'0'));
    // '0' decimals stay and '#' ones go when they are trailing zeros: 2.5 under "0.0#" is "2.50",
    // then "2,5".
    const int maxDec = minDec + int(decMask.count(u'#'));

    QString digits = QString::number(std::fabs(value), 'f', maxDec);
    QString intPart = digits.section(u'.', 0, 0);
    QString decPart = maxDec > 0 ? digits.section(u'.', 1, 1) : QString();
    while (decPart.size() > minDec && decPart.endsWith(u'0')) decPart.chop(1);
    // Without a '0' before the point a lone zero is dropped: 0.5 under "#.00" gives ",50".
    if (intPart == u"0" && minInt == 0) intPart.clear();
    while (intPart.size() < minInt) intPart.prepend(u'0');
    // Working from the right keeps the positions still to come valid, and stopping above 0 avoids
    // a leading point on "123".
    if (grouped)
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, u'.');
    QString out = intPart;
    if (!decPart.isEmpty()) out += u',' + decPart;
    return prefix + out + suffix;
}

}  // namespace

QString formatNumber(double value, const QString& mask)
{
    if (mask.isEmpty()) return QString::number(value, 'g', 15).replace(u'.', u',');
    const QStringList sections = mask.split(u';');
    // Decimals the positive section shows decide whether the value counts as zero.
    const QString& positive = sections[0];
    const qsizetype point = positive.indexOf(u'.');
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < positive.size() && (positive[i] == u'0' || positive[i] == u'#'); ++i) ++decimals;
    // Rounding first keeps a minus off a value shown as zero: -0.004 under "0.00" counts as 0 and
    // gives "0,00".
    const double rounded = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    if (rounded == 0 && sections.size() > 2 && !sections[2].isEmpty()) return formatSection(0, sections[2]);
    if (rounded < 0) {
        // A negative section supplies its own sign: -5 under "0.00;(0.00)" gives "(5,00)", with no
        // minus added.
        if (sections.size() > 1 && !sections[1].isEmpty()) return formatSection(value, sections[1]);
        return u'-' + formatSection(value, positive);
    }
    return formatSection(value, positive);
}

}  // namespace orbex::db
