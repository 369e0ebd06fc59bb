/*
 * Appends an ending to a name typed in a save dialog, from the filter the user chose. patternsOf
 * splits a filter into its patterns, and endingOfPattern keeps only a literal "*.x" ending.
 * offeredEndings builds the list of every filter's endings from those two helpers. complete adds
 * the chosen filter's ending unless hasOfferedEnding finds the name already ends in one of those.
 */
#include "FileNameEnding.h"

#include <QFileInfo>

namespace {

// The patterns of "Name (*.a *.b)"; a filter without a parenthesis is its own pattern list.
QStringList patternsOf(const QString& filter)
{
    // lastIndexOf finds the last "(", so a filter name that holds its own parenthesis still yields
    // its patterns: "Word (*.doc *.docx)" gives "*.doc *.docx" once mid drops both brackets.
    QString patterns = filter.trimmed();
    const qsizetype open = patterns.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && patterns.endsWith(QLatin1Char(')')))
        patterns = patterns.mid(open + 1, patterns.size() - open - 2);
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// "*.xlsx" gives "xlsx"; "*" or "*.x?s" give nothing.
QString endingOfPattern(const QString& pattern)
{
    // Only a "*." prefix names an ending, so "*" ("All Files (*)") offers none and complete leaves
    // such paths alone.
    if (!pattern.startsWith(QLatin1String("*.")))
        return {};
    const QString ending = pattern.mid(2);
    for (const QChar c : ending) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            return {};
    }
    return ending;
}

} // namespace

QStringList FileNameEnding::offeredEndings(const QStringList& filters)
{
    QStringList endings;
    for (const QString& filter : filters) {
        for (const QString& pattern : patternsOf(filter)) {
            if (const QString ending = endingOfPattern(pattern); !ending.isEmpty())
                endings << ending;
        }
    }
    return endings;
}

bool FileNameEnding::hasOfferedEnding(const QString& fileName, const QStringList& filters)
{
    for (const QString& ending : offeredEndings(filters)) {
        // The size test wants at least one character before the dot: ".pdf" (4) against "pdf" (3 +
        // 1) fails, so a bare ending is no name with that ending.
        if (fileName.size() > ending.size() + 1 &&
            fileName.endsWith(QLatin1Char('.') + ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool FileNameEnding::isOnlyAnEnding(const QString& fileName)
{
    // A last dot at index 0 is also the only dot; the size test keeps "." alone out.
    return fileName.size() > 1 && fileName.lastIndexOf(QLatin1Char('.')) == 0;
}

QString FileNameEnding::complete(const QString& path, const QString& chosenFilter,
                                 const QStringList& filters)
{
    const QStringList chosen = patternsOf(chosenFilter);
    // Only the chosen filter's first pattern decides: "Excel (*.xlsx *.xls)" adds "xlsx".
    const QString ending = chosen.isEmpty() ? QString() : endingOfPattern(chosen.first());
    const QString name = QFileInfo(path).fileName();
    // The name is checked against every filter's endings, not just the chosen one, so "a.csv"
    // saved under a PDF type keeps ".csv"; an empty name (a path ending in a separator) is left as
    // it is.
    if (ending.isEmpty() || name.isEmpty() || hasOfferedEnding(name, filters))
        return path;
    // A name typed with a final dot ("test.") means the dot before the ending.
    return path.endsWith(QLatin1Char('.')) ? path + ending : path + QLatin1Char('.') + ending;
}
