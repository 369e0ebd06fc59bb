/*
 * Parses exported documents and workbooks back into plain structures so tests can check them
 * without the exporters. Raw bytes come from readFile or, for zipped formats, unzip. rtfRows and
 * docxRows turn a word processor's tables into rows of cells with edges, text, alignment and size.
 * readXls and readXlsx fill a ReadSheet whose cells are keyed by zero-based (row, column). places
 * and sizes summarize a row found by rowWith, while printedWidth and shownInFormat compute what a
 * spreadsheet would print, so tests can compare against it.
 */
#include "ExportReader.h"

#include "XlsReader.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, the same result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<QString, QByteArray> unzip(const QString& path)
{
    QMap<QString, QByteArray> files;
    int err = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    // An archive that cannot be opened yields an empty map.
    if (!z)
        return files;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        // The buffer is sized from the entry's uncompressed size before reading, so each value
        // holds the whole entry.
        QByteArray data(qsizetype(st.size), '\0');
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        files.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(z);
    return files;
}

QStringList elementTexts(const QByteArray& xml, const QString& qualifiedName, bool* wellFormed)
{
    QStringList out;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // Text of nested child elements is included, and scanning resumes after each match, so
        // every match not nested inside another one is collected in document order.
        if (reader.isStartElement() && reader.qualifiedName() == qualifiedName)
            out << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    *wellFormed = !reader.hasError();
    // Texts gathered before a parse error stay in the result, and the flag (which must not be
    // null) tells whether the whole document parsed.
    if (reader.hasError())
        qWarning() << reader.errorString() << reader.lineNumber();
    return out;
}

namespace {

// The text of an RTF cell: control words dropped, escapes and \uN? characters decoded.
QString rtfText(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Group braces and line breaks carry no text, so they are dropped outright.
        if (c == u'{' || c == u'}' || c == u'\n')
            continue;
        if (c != u'\\') {
            out += c;
            continue;
        }
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        // An escaped backslash or brace stands for itself.
        if (next == u'\\' || next == u'{' || next == u'}') {
            out += next;
            ++i;
        } else if (next == u'u' && i + 2 < s.size() && (s[i + 2].isDigit() || s[i + 2] == u'-')) {
            qsizetype j = i + 2;
            while (j < s.size() && (s[j].isDigit() || s[j] == u'-'))
                ++j;
            out += QChar(char16_t(s.mid(i + 2, j - i - 2).toShort()));
            i = j; // the ? that stands for it
        } else {
            // Any other control word is skipped along with its letters and optional signed number,
            // and a single following space is its delimiter and is swallowed too, e.g. \b0 Total
            // leaves Total.
            qsizetype j = i + 1;
            while (j < s.size() && s[j].isLetter())
                ++j;
            while (j < s.size() && (s[j].isDigit() || s[j] == u'-'))
                ++j;
            // Without that space, i stops one short so the loop's increment lands on the next
            // character instead of skipping it.
            i = j < s.size() && s[j] == u' ' ? j : j - 1;
        }
    }
    return out;
}

} // namespace

QList<WordRow> rtfRows(const QByteArray& rtf)
{
    // A row runs from \trowd to \row, and the lookahead keeps longer control words that begin with
    // row from ending it.
    static const QRegularExpression rowRe(R"(\\trowd(.*?)\\row(?![a-z]))",
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellxRe(R"(\\cellx(-?\d+))");
    static const QRegularExpression cellRe(R"(\\cell(?![a-z]))");
    static const QRegularExpression alignRe(R"(\\q([lrc])(?![a-z]))");
    static const QRegularExpression sizeRe(R"(\\fs(\d+))");
    QList<WordRow> rows;
    // Latin-1 keeps each byte as exactly one character, so the regex matches line up with the
    // file's bytes.
    const QString text = QString::fromLatin1(rtf);
    for (const QRegularExpressionMatch& m : rowRe.globalMatch(text)) {
        const QString body = m.captured(1);
        QList<int> rights;
        qsizetype contentsAt = 0;
        // Each \cellx gives one cell's right edge, and the cell contents begin after the last of
        // them.
        for (const QRegularExpressionMatch& x : cellxRe.globalMatch(body)) {
            rights << x.captured(1).toInt();
            contentsAt = x.capturedEnd();
        }
        const QStringList contents = body.mid(contentsAt).split(cellRe);
        WordRow row;
        int left = 0;
        // Cells pair up by position with the edges; an edge or a content piece without a partner
        // is ignored, such as the text after the final \cell.
        for (int i = 0; i < rights.size() && i < contents.size(); ++i) {
            WordCell cell;
            // A cell's left edge is the previous cell's right edge, starting from the margin at 0.
            cell.left = left;
            cell.right = left = rights[i];
            cell.text = rtfText(contents[i]);
            // Empty cells keep align "" and size 0, while a text cell without \q defaults to left
            // and without \fs gets 0 from the empty capture.
            if (!cell.text.isEmpty()) {
                const QString a = alignRe.match(contents[i]).captured(1);
                cell.align = a == "r" ? "right" : a == "c" ? "center" : "left";
                cell.halfPoints = sizeRe.match(contents[i]).captured(1).toInt();
            }
            row << cell;
        }
        rows << row;
    }
    return rows;
}

QList<WordRow> docxRows(const QByteArray& xml)
{
    QList<WordRow> rows;
    // Widths of the current table's grid columns, in the order of their w:gridCol elements.
    QList<int> grid;
    WordRow row;
    WordCell cell;
    int gridAt = 0, span = 1;
    bool inRun = false;
    // Sums the first index grid widths, giving a grid column's offset from the table's left edge;
    // indexes past the grid simply stop adding.
    auto gridX = [&grid](int index) {
        int x = 0;
        for (int i = 0; i < index && i < grid.size(); ++i)
            x += grid[i];
        return x;
    };
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        const QXmlStreamAttributes a = r.attributes();
        // State carries across elements: w:tr resets the row and grid position, w:tc resets the
        // cell and its span, and later elements fill the current cell, with w:sz counted only
        // inside a run and w:t texts appended.
        if (r.isStartElement()) {
            if (name == u"w:tbl")
                grid.clear();
            else if (name == u"w:gridCol")
                grid << a.value("w:w").toInt();
            else if (name == u"w:tr")
                row.clear(), gridAt = 0;
            else if (name == u"w:tc")
                cell = WordCell(), span = 1;
            else if (name == u"w:gridSpan")
                span = a.value("w:val").toInt();
            else if (name == u"w:jc")
                cell.align = a.value("w:val").toString();
            else if (name == u"w:r")
                inRun = true;
            else if (name == u"w:sz" && inRun)
                cell.halfPoints = a.value("w:val").toInt();
            else if (name == u"w:t")
                cell.text += r.readElementText();
        } else if (r.isEndElement()) {
            if (name == u"w:r") {
                inRun = false;
            } else if (name == u"w:tc") {
                // Spans advance the grid position: a cell at grid column 1 spanning 2 in a grid of
                // 1000, 2000, 3000 gets left 1000 and right 6000.
                cell.left = gridX(gridAt);
                gridAt += span;
                cell.right = gridX(gridAt);
                row << cell;
            } else if (name == u"w:tr") {
                rows << row;
            }
        }
    }
    return rows;
}

QList<WordRow> wordRows(const QString& path)
{
    // Only a .docx name, in any case, is unzipped; every other name is read as RTF.
    return path.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive)
               ? docxRows(unzip(path).value("word/document.xml"))
               : rtfRows(readFile(path));
}

WordRow rowWith(const QList<WordRow>& rows, const QString& text)
{
    // Compares whole cell texts exactly and returns an empty row when no cell matches.
    for (const WordRow& row : rows)
        for (const WordCell& cell : row)
            if (cell.text == text)
                return row;
    return {};
}

QStringList places(const WordRow& row)
{
    QStringList out;
    // Empty cells are skipped; a right-aligned text is placed by its cell's right edge, any other
    // text by its left edge.
    for (const WordCell& cell : row)
        if (!cell.text.isEmpty())
            out << QStringLiteral("%1 @%2%3")
                       .arg(cell.text)
                       .arg(cell.align == u"right"    ? 'R'
                            : cell.align == u"center" ? 'C'
                                                      : 'L')
                       .arg(cell.align == u"right" ? cell.right : cell.left);
    return out;
}

QList<int> sizes(const WordRow& row)
{
    QList<int> out;
    // Skips empty cells exactly as places does, so the two lists line up entry for entry.
    for (const WordCell& cell : row)
        if (!cell.text.isEmpty())
            out << cell.halfPoints;
    return out;
}

bool readXls(const QString& path, ReadSheet* sheet)
{
    XlsWorkbook book;
    QString problem;
    if (!XlsReader::read(readFile(path), &book, &problem)) {
        qWarning() << problem;
        return false;
    }
    // Each stored cell is copied with its value, the book's format code and font for that
    // position, and the alignment found through its xf index.
    for (auto it = book.cells.cbegin(); it != book.cells.cend(); ++it) {
        const auto [row, column] = it.key();
        const XlsFont font = book.cellFont(row, column);
        // Codes 1 to 3 name left, center and right; 0 or any code past the list gives "", the
        // general alignment.
        static const QStringList aligns{"", "left", "center", "right"};
        const int xf = it->xf;
        sheet->cells[it.key()] = {it->isNumber,
                                  it->number,
                                  it->text,
                                  book.cellFormat(row, column),
                                  aligns.value(book.xfAligns.value(xf)),
                                  font.pointSize,
                                  font.bold};
    }
    for (auto it = book.columnWidths.cbegin(); it != book.columnWidths.cend(); ++it)
        sheet->columnTwips[it.key()] = it.value() / 256.0 * 105;
    for (auto it = book.rowHeights.cbegin(); it != book.rowHeights.cend(); ++it)
        sheet->rowTwips[it.key()] = it.value();
    return true;
}

bool readXlsx(const QString& path, ReadSheet* sheet)
{
    const auto files = unzip(path);
    bool ok = false;
    // Shared strings are the t texts in file order, indexed later by a text cell's value, and a
    // malformed strings part fails the whole read.
    const QStringList strings = elementTexts(files.value("xl/sharedStrings.xml"), "t", &ok);
    if (!ok)
        return false;
    // Styles: number formats and fonts of the cell formats.
    QMap<int, QString> codes{{0, "General"}, {4, "#,##0.00"}};
    // One (size, bold) entry per font element in file order, so a fontId indexes it directly.
    QList<QPair<double, bool>> fonts;
    struct Xf
    {
        int format = 0;
        int font = 0;
        QString align;
    };
    QList<Xf> xfs;
    {
        QXmlStreamReader r(files.value("xl/styles.xml"));
        // Only xf elements inside cellXfs are taken, and their position is the style index that a
        // cell's s attribute refers to; a later alignment element attaches to the last of them.
        bool inCellXfs = false;
        while (!r.atEnd()) {
            r.readNext();
            const QStringView name = r.qualifiedName();
            if (r.isEndElement() && name == u"cellXfs")
                inCellXfs = false;
            if (!r.isStartElement())
                continue;
            const QXmlStreamAttributes a = r.attributes();
            if (name == u"numFmt")
                codes.insert(a.value("numFmtId").toInt(), a.value("formatCode").toString());
            else if (name == u"font")
                fonts << qMakePair(0.0, false);
            else if (name == u"sz" && !fonts.isEmpty())
                fonts.last().first = a.value("val").toDouble();
            else if (name == u"b" && !fonts.isEmpty())
                fonts.last().second = true;
            else if (name == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && name == u"xf")
                xfs << Xf{a.value("numFmtId").toInt(), a.value("fontId").toInt(), QString()};
            else if (inCellXfs && name == u"alignment" && !xfs.isEmpty())
                xfs.last().align = a.value("horizontal").toString();
        }
    }
    QXmlStreamReader r(files.value("xl/worksheets/sheet1.xml"));
    // Position of the latest c element; its v child comes after it and is written into that same
    // cell.
    QPair<int, int> at;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QXmlStreamAttributes a = r.attributes();
        if (r.qualifiedName() == u"col") {
            // min and max are one-based and inclusive; each column gets its width times 105 twips
            // per digit.
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                sheet->columnTwips[c - 1] = a.value("width").toDouble() * 105;
        } else if (r.qualifiedName() == u"row" && a.hasAttribute("ht")) {
            // Heights are in points of 20 twips, e.g. ht 15 becomes 300.
            sheet->rowTwips[a.value("r").toInt() - 1] = a.value("ht").toDouble() * 20;
        } else if (r.qualifiedName() == u"c") {
            const QString ref = a.value("r").toString();
            int column = 0;
            qsizetype i = 0;
            // Letters form a base-26 number without zero, so "AB12" gives column 1*26+2 = 28 and
            // is stored zero-based as (11, 27).
            for (; i < ref.size() && ref[i].isLetter(); ++i)
                column = column * 26 + (ref[i].unicode() - 'A' + 1);
            at = {ref.mid(i).toInt() - 1, column - 1};
            // A missing or unknown style index yields a default Xf, i.e. format 0 (General) and
            // font 0.
            const Xf xf = xfs.value(a.value("s").toInt());
            ReadCell& cell = sheet->cells[at];
            // Only shared-string cells (t="s") are text; any other type is read as a number.
            cell.isNumber = a.value("t") != u"s";
            cell.format = codes.value(xf.format);
            cell.align = xf.align;
            cell.pointSize = fonts.value(xf.font).first;
            cell.bold = fonts.value(xf.font).second;
        } else if (r.qualifiedName() == u"v") {
            ReadCell& cell = sheet->cells[at];
            const QString v = r.readElementText();
            if (cell.isNumber)
                cell.number = v.toDouble();
            else
                cell.text = strings.value(v.toInt());
        }
    }
    return true;
}

QStringList ReadSheet::rowTexts(int row) const
{
    QStringList texts;
    // Keys sort by row and then column, so one row's cells are contiguous and run left to right
    // from lowerBound.
    for (auto it = cells.lowerBound({row, 0}); it != cells.cend() && it.key().first == row; ++it)
        texts << (it->isNumber ? QString::number(it->number, 'g', 15) : it->text);
    return texts;
}

int ReadSheet::rowCount() const
{
    // The last key holds the highest row, so the count includes every row up to it, gaps too; an
    // empty sheet has 0.
    return cells.isEmpty() ? 0 : cells.lastKey().first + 1;
}

int ReadSheet::rowWith(const QString& text) const
{
    // Row-major order makes the first match the topmost row, and number cells never match.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (!it->isNumber && it->text == text)
            return it.key().first;
    return -1;
}

bool readSheet(const QString& path, ReadSheet* sheet)
{
    // Only a .xlsx name, in any case, takes the zipped reader; every other name goes to the binary
    // one.
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? readXlsx(path, sheet)
                                                                      : readXls(path, sheet);
}

double printedWidth(const QString& text, const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    // Setting the pixel size to points times 20 makes the metrics come out in twips, e.g. 10
    // points measure at 200 pixels.
    font.setPixelSize(int(std::lround(pointSize * 20)));
    font.setBold(bold);
    // Margins of 5 pixels at 15 twips per pixel add 75 twips.
    return QFontMetricsF(font).horizontalAdvance(text) + 5 * 15;
}

namespace {

// A number's digits as a spreadsheet rounds them: the number written with 15 significant
// digits, rounded there to the decimals, a half away from zero.
QString fixedDigits(double value, int decimals)
{
    // Scientific form with 14 decimals gives exactly 15 significant digits plus a decimal
    // exponent.
    const QString written = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    QString digits = written.left(1) + written.mid(2, 14);
    // point counts the digits before the decimal point, so 2.345 has exponent 0 and point 1.
    int point = written.mid(written.indexOf(u'e') + 1).toInt() + 1;
    if (point < 1) {
        // Numbers below 1 get leading zeros so that the point follows the first digit, e.g. 0.05
        // becomes 005000… with point 1.
        digits.prepend(QString(1 - point, u'0'));
        point = 1;
    }
    const int kept = point + decimals;
    if (digits.size() <= kept)
        digits += QString(kept + 1 - digits.size(), u'0');
    // Rounding looks at the first dropped digit: 2.345 to 2 decimals keeps 234, sees 5 and carries
    // to 235, shown as 2.35.
    bool carry = digits.at(kept) >= u'5';
    digits.truncate(kept);
    for (int i = kept - 1; carry && i >= 0; --i) {
        carry = digits.at(i) == u'9';
        digits[i] = carry ? u'0' : QChar(digits.at(i).unicode() + 1);
    }
    // A carry out of the first digit adds a leading 1: 9.995 to 2 decimals becomes 1000 with point
    // 2, shown as 10.00.
    if (carry) {
        digits.prepend(u'1');
        ++point;
    }
    return decimals > 0 ? digits.left(point) + u'.' + digits.mid(point) : digits;
}

} // namespace

QString shownInFormat(double value, const QString& code)
{
    // No code or General prints up to 15 significant digits.
    if (code.isEmpty() || code == QLatin1String("General"))
        return QString::number(value, 'g', 15);
    const QStringList sections = code.split(u';');
    QString section = sections.first();
    bool minus = value < 0;
    // The third section is used for zero when it exists, the second for negatives when it exists,
    // and otherwise the first.
    if (value == 0 && sections.size() > 2) {
        section = sections.at(2);
    } else if (minus && sections.size() > 1) {
        section = sections.at(1);
        minus = false; // the section writes its own sign
    }
    QString shown;
    QString digits;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        // Quoted text is copied without its quotes.
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            shown += section.mid(i + 1, end - i - 1);
            i = end;
        } else if (c == u'#' || c == u'0' || c == u',' || c == u'.') {
            digits += c;
            if (i + 1 == section.size() || !QStringLiteral("#0,.").contains(section.at(i + 1)))
                shown += QStringLiteral("%1");
        } else {
            shown += c;
        }
    }
    // A section without digit characters shows only its literal text.
    if (digits.isEmpty())
        return shown;
    const qsizetype point = digits.indexOf(u'.');
    // Decimals count the characters after the point, so "#,##0.00" gives 2.
    const int decimals = point < 0 ? 0 : int(digits.size() - point - 1);
    QString number = fixedDigits(value, decimals);
    // Any comma turns on thousands grouping in the integer part, e.g. 1234567.5 in "#,##0.00"
    // becomes 1,234,567.50.
    if (digits.contains(u',')) {
        const qsizetype end = number.contains(u'.') ? number.indexOf(u'.') : number.size();
        for (qsizetype at = end - 3; at > 0; at -= 3)
            number.insert(at, u',');
    }
    // fixedDigits works on the magnitude, so the sign is added here: -5 in "0" shows -5, while in
    // "0;(0)" it shows (5).
    return (minus ? QStringLiteral("-") : QString()) + shown.arg(number);
}
