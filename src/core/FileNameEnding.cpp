#include "FileNameEnding.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// The patterns of "Name (*.a *.b)"; a filter without a parenthesis is its own pattern list.
QStringList patternsOf(const QString& filter)
{
    QString patterns = filter.trimmed();
    const qsizetype open = patterns.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && patterns.endsWith(QLatin1Char(')')))
        patterns = patterns.mid(open + 1, patterns.size() - open - 2);
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// "*.xlsx" gives "xlsx"; "*" or "*.x?s" give nothing.
QString endingOfPattern(const QString& pattern)
{
    if (!pattern.startsWith(QLatin1String("*.")))
        return {};
    const QString ending = pattern.mid(2);
    for (const QChar c : ending) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            return {};
    }
    return ending;
}

// A final dot and one to four letters or digits, a letter among them, make an ending
// ("backup.db", "Letter.RTF", "x.7z"), as do one that the desktop knows and one that a
// filter names. Other dots make none: "Ölçü No. 7", "Archive 13.12.2026" and "Offer 2.1"
// have none.
bool endsInShortEnding(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype length = fileName.size() - dot - 1;
    if (dot < 0 || length < 1 || length > 4)
        return false;
    bool letter = false;
    for (qsizetype i = dot + 1; i < fileName.size(); ++i) {
        if (!fileName.at(i).isLetterOrNumber())
            return false;
        letter = letter || fileName.at(i).isLetter();
    }
    return letter;
}

bool hasOwnEnding(const QString& fileName, const QStringList& filters)
{
    if (endsInShortEnding(fileName) || !QMimeDatabase().suffixForFileName(fileName).isEmpty())
        return true;
    for (const QString& filter : filters) {
        for (const QString& pattern : patternsOf(filter)) {
            const QString ending = endingOfPattern(pattern);
            if (!ending.isEmpty() &&
                fileName.endsWith(QLatin1Char('.') + ending, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

} // namespace

QString FileNameEnding::complete(const QString& path, const QString& chosenFilter,
                                 const QStringList& filters)
{
    const QStringList chosen = patternsOf(chosenFilter);
    const QString ending = chosen.isEmpty() ? QString() : endingOfPattern(chosen.first());
    const QString name = QFileInfo(path).fileName();
    if (ending.isEmpty() || name.isEmpty() || hasOwnEnding(name, filters))
        return path;
    // A name typed with a final dot ("test.") means the dot before the ending.
    return path.endsWith(QLatin1Char('.')) ? path + ending : path + QLatin1Char('.') + ending;
}

bool FileNameEnding::isOnlyAnEnding(const QString& fileName, const QStringList& filters)
{
    return fileName.lastIndexOf(QLatin1Char('.')) == 0 && hasOwnEnding(fileName, filters);
}
