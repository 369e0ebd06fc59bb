/*
 * Collects fonts, number formats, cell formats (XFs), column widths, row heights and cells, and
 * workbookStream lays them out as one stream of little-endian records. The workbook globals come
 * first (fonts, formats, XFs, the sheet entry, a shared string table), then a single worksheet.
 * toFile wraps that stream in a compound file. The numbers that addFont, cellFormat and
 * writeString return are positions in the tables written later, so the stream writes the tables in
 * the order in which they were added. Each distinct text is stored once, and cells refer to it by
 * index.
 */
#include "XlsBiffWriter.h"

#include "CompoundFileWriter.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Caps the data of each string-table record; strings beyond it go on in CONTINUE records.
constexpr int MaxRecordData = 8224;
// At 4000 characters, even a text that is not compressed is 3 + 8000 = 8003 bytes, which is below
// MaxRecordData, so no string is ever split across records.
constexpr int MaxStringChars = 4000; // so that one string always fits one record

// Each record is a 4-byte header (type, then data length) followed by its data, so a field at the
// start of a record's data lies at the record's start + 4.
class Stream
{
public:
    QByteArray bytes;

    void record(quint16 type, const QByteArray& data)
    {
        u16(type);
        u16(quint16(data.size()));
        bytes += data;
    }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    }
    int size() const { return int(bytes.size()); }
};

// Appends little-endian fields and returns itself, so calls chain.
struct Data
{
    QByteArray b;
    Data& u8(quint8 v)
    {
        b += char(v);
        return *this;
    }
    Data& u16(quint16 v)
    {
        char x[2];
        qToLittleEndian(v, x);
        b.append(x, 2);
        return *this;
    }
    Data& u32(quint32 v)
    {
        char x[4];
        qToLittleEndian(v, x);
        b.append(x, 4);
        return *this;
    }
    Data& f64(double v)
    {
        // Copies the double's bits so that its IEEE bytes are written little-endian whatever the
        // host's order.
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char x[8];
        qToLittleEndian(bits, x);
        b.append(x, 8);
        return *this;
    }
    // Characters of a string: Latin-1 compressed when possible, else UTF-16LE.
    static bool compressible(const QString& s)
    {
        // A text is compressed only when every character fits one byte; the flag written after the
        // count is 0 then, or 1 for two bytes a character.
        for (QChar c : s)
            if (c.unicode() > 0xFF)
                return false;
        return true;
    }
    Data& chars(const QString& s, bool compressed)
    {
        if (compressed) {
            for (QChar c : s)
                b += char(uchar(c.unicode()));
        } else {
            for (QChar c : s)
                u16(c.unicode());
        }
        return *this;
    }
    // ShortXLUnicodeString: 8-bit count, flags, characters.
    Data& shortString(const QString& s)
    {
        // The count is 8 bits, so a 300-character family name is written as its first 255
        // characters.
        const QString t = s.left(255);
        const bool c = compressible(t);
        u8(quint8(t.size())).u8(c ? 0 : 1);
        return chars(t, c);
    }
    // XLUnicodeString: 16-bit count, flags, characters.
    Data& longString(const QString& s)
    {
        const bool c = compressible(s);
        u16(quint16(s.size())).u8(c ? 0 : 1);
        return chars(s, c);
    }
};

QByteArray bof(quint16 type)
{
    // The type says what follows: 0x0005 for the workbook globals and 0x0010 for the worksheet, as
    // used below.
    return Data().u16(0x0600).u16(type).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x00000006).b;
}

// font and format are table indexes, align lands in the low 3 bits of the alignment byte, and used
// is written as the flags byte.
QByteArray xfRecord(int font, int format, bool style, int align, quint8 used)
{
    Data d;
    d.u16(quint16(font)).u16(quint16(format));
    d.u16(style ? 0xFFF5 : 0x0001);      // locked; style XFs have parent 0xFFF, cells parent 0
    d.u8(quint8(0x20 | (align & 0x07))); // bottom-aligned vertically
    d.u8(0).u8(0).u8(used);
    d.u32(0).u32(0).u16(0x20C0);
    return d.b;
}

// Codes with a built-in number need no FORMAT record; -1 asks for a custom one.
int builtInFormat(const QString& code)
{
    if (code.isEmpty() || code == QLatin1String("General"))
        return 0;
    if (code == QLatin1String("0"))
        return 1;
    if (code == QLatin1String("0.00"))
        return 2;
    if (code == QLatin1String("#,##0"))
        return 3;
    if (code == QLatin1String("#,##0.00"))
        return 4;
    return -1;
}

} // namespace

XlsBiffWriter::XlsBiffWriter() = default;

void XlsBiffWriter::setSheetName(const QString& name)
{
    // Drops the characters []:*?/\, trims and cuts to 31 characters: "Q1/Q2 [draft]" becomes "Q1Q2
    // draft". A name left empty becomes "Sheet1".
    QString s = name;
    for (QChar c : QStringLiteral("[]:*?/\\"))
        s.remove(c);
    s = s.trimmed().left(31);
    m_sheetName = s.isEmpty() ? QStringLiteral("Sheet1") : s;
}

int XlsBiffWriter::addFont(const QString& family, double pointSize, bool bold, bool italic)
{
    // Equal fonts share one index. The first font added returns 1 + 4 = 5, and finding that same
    // font again at i = 0 returns 0 + 5, so both paths agree.
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const Font& f = m_fonts[i];
        if (f.family == family && f.pointSize == pointSize && f.bold == bold && f.italic == italic)
            return int(i) + 5;
    }
    m_fonts.push_back({family, pointSize, bold, italic});
    return int(m_fonts.size()) + 4;
}

int XlsBiffWriter::cellFormat(int font, const QString& numberFormat, Align align)
{
    int format = builtInFormat(numberFormat);
    // Custom codes are numbered from 164 in the order they are first seen: the second distinct
    // code gets 165, and a repeated code keeps its number.
    if (format < 0) {
        for (const auto& [index, code] : std::as_const(m_formats))
            if (code == numberFormat)
                format = index;
        if (format < 0) {
            format = 164 + int(m_formats.size());
            m_formats.append({format, numberFormat});
        }
    }
    // Sixteen fixed XFs are written before m_xfs, so m_xfs[i] is XF i + 16 and the first new one
    // is 16.
    for (size_t i = 0; i < m_xfs.size(); ++i)
        if (m_xfs[i].font == font && m_xfs[i].format == format && m_xfs[i].align == align)
            return int(i) + 16;
    m_xfs.push_back({font, format, align});
    return int(m_xfs.size()) + 15;
}

void XlsBiffWriter::setColumnWidth(int column, int width256)
{
    // Widths are in 1/256 of a character, kept between 1 and 255 characters: 100 becomes 256.
    m_widths.insert(column, std::clamp(width256, 256, 255 * 256));
}

void XlsBiffWriter::setRowHeight(int row, int twips)
{
    // m_heights is ordered by row; rowRecords walks it in that order.
    m_heights[row] = std::clamp(twips, 1, 0x7FFF);
}

void XlsBiffWriter::writeNumber(int row, int column, double value, int xf)
{
    m_cells.push_back({row, column, xf, true, value, 0});
}

void XlsBiffWriter::writeString(int row, int column, const QString& text, int xf)
{
    // The same truncated text is entered once, and its later cells reuse the index from
    // m_stringIndex.
    const QString s = text.left(MaxStringChars);
    int index = m_stringIndex.value(s, -1);
    if (index < 0) {
        index = int(m_strings.size());
        m_strings.push_back(s);
        m_stringIndex.insert(s, index);
    }
    m_cells.push_back({row, column, xf, false, 0.0, index});
}

QByteArray XlsBiffWriter::workbookStream() const
{
    Stream w;
    w.record(BOF, bof(0x0005));
    // 1200 marks the workbook's strings as UTF-16.
    w.record(CODEPAGE, Data().u16(1200).b);
    w.record(WINDOW1, Data()
                          .u16(0)
                          .u16(0)
                          .u16(0x3A5C)
                          .u16(0x23BE)
                          .u16(0x0038)
                          .u16(0)
                          .u16(0)
                          .u16(1)
                          .u16(0x0258)
                          .b);
    // Date mode 0 counts serials from 1899-12-30, the day 0 of the serials that SheetGrid builds.
    w.record(DATEMODE, Data().u16(0).b);

    auto font = [&w](const QString& family, double size, bool bold, bool italic) {
        Data d;
        // Size in twentieths of a point (10 pt is 200); weight 700 for bold, 400 otherwise.
        d.u16(quint16(std::lround(size * 20)))
            .u16(italic ? 0x0002 : 0)
            .u16(0x7FFF)
            .u16(bold ? 700 : 400);
        d.u16(0).u8(0).u8(0).u8(0).u8(0);
        d.shortString(family);
        w.record(FONT, d.b);
    };
    // Four default Arial 10 fonts take the lowest places, before the fonts of m_fonts.
    for (int i = 0; i < 4; ++i)
        font(QStringLiteral("Arial"), 10, false, false);
    for (const Font& f : m_fonts)
        font(f.family, f.pointSize, f.bold, f.italic);

    for (const auto& [index, code] : m_formats)
        w.record(FORMAT, Data().u16(quint16(index)).longString(code).b);

    // One style XF, 14 further style XFs and one default cell XF take indexes 0–15, so
    // cellFormat's numbering starts at 16.
    w.record(XF, xfRecord(0, 0, true, 0, 0x00));
    for (int i = 1; i < 15; ++i)
        w.record(XF, xfRecord(0, 0, true, 0, 0xF4));
    w.record(XF, xfRecord(0, 0, false, 0, 0x00));
    for (const Xf& x : m_xfs)
        w.record(XF, xfRecord(x.font, x.format, false, int(x.align), 0xFC));
    w.record(STYLE, Data().u16(0x8000).u8(0).u8(0xFF).b);

    // BOUNDSHEET: the sheet's offset is patched once the globals are complete.
    const int boundsheetAt = w.size();
    // The leading u32 is the placeholder that is overwritten with the worksheet's offset.
    w.record(BOUNDSHEET, Data().u32(0).u16(0).shortString(m_sheetName).b);

    // SST with CONTINUE records; strings are never split (each fits a record).
    quint32 references = 0;
    for (const Cell& c : m_cells)
        if (!c.isNumber)
            ++references;
    // Strings per EXTSST bucket, at least 8: 2000 strings give (2000 + 127) / 128 = 16.
    const int dsst = std::max(8, int((m_strings.size() + 127) / 128));
    struct Bucket
    {
        quint32 streamPos;
        quint16 recordOffset;
    };
    std::vector<Bucket> buckets;
    {
        // The SST starts with the number of string cells and the number of distinct strings.
        QByteArray current = Data().u32(references).u32(quint32(m_strings.size())).b;
        quint16 type = SST;
        for (size_t i = 0; i < m_strings.size(); ++i) {
            const QByteArray s = Data().longString(m_strings[i]).b;
            // A string that would overflow the open record starts a new one; since no string
            // exceeds MaxRecordData, none is split.
            if (current.size() + s.size() > MaxRecordData) {
                w.record(type, current);
                current.clear();
                type = CONTINUE;
            }
            // Every dsst-th string gets a bucket holding its absolute position (the pending
            // record's 4-byte header plus the bytes already in it) and its offset within that
            // record. For the first string, with 8 bytes already in the record, these are w.size()
            // + 12 and 12.
            if (i % size_t(dsst) == 0)
                buckets.push_back(
                    {quint32(w.size() + 4 + current.size()), quint16(4 + current.size())});
            current += s;
        }
        w.record(type, current);
    }
    Data ext;
    ext.u16(quint16(dsst));
    for (const Bucket& b : buckets)
        ext.u32(b.streamPos).u16(b.recordOffset).u16(0);
    w.record(EXTSST, ext.b);
    w.record(EOF_, QByteArray());

    // The worksheet.
    const int sheetAt = w.size();
    // Fills the BOUNDSHEET placeholder just past its header, now that the worksheet's start is
    // known.
    qToLittleEndian(quint32(sheetAt), w.bytes.data() + boundsheetAt + 4);

    // Sorting by row, then column, is what equal_range below relies on; stable keeps cells at the
    // same place in the order they were written.
    std::vector<Cell> cells = m_cells;
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // With no cells, both stay -1 and DIMENSIONS gets an empty range of 0 rows and 0 columns.
    int lastRow = -1, lastColumn = -1;
    for (const Cell& c : cells) {
        lastRow = std::max(lastRow, c.row);
        lastColumn = std::max(lastColumn, c.column);
    }
    w.record(BOF, bof(0x0010));
    // Excel's usual outline and summary flags, and fit to pages.
    constexpr quint16 FitToPage = 0x0100;
    w.record(WSBOOL, Data().u16(0x04C1 | FitToPage).b);
    const ReportPageSetup& page = m_pageSetup;
    const std::pair<Record, int> margins[] = {{LEFTMARGIN, page.leftMargin},
                                              {RIGHTMARGIN, page.rightMargin},
                                              {TOPMARGIN, page.topMargin},
                                              {BOTTOMMARGIN, page.bottomMargin}};
    for (const auto& [type, twips] : margins)
        w.record(type, Data().f64(twips / 1440.0).b);
    // Paper, 100 %, first page 1, one page wide by any number tall, the orientation (its
    // flags say it is set), 600 dpi, header and footer 0.5 in, one copy.
    const quint16 portrait = page.orientation == ReportPageSetup::Landscape ? 0 : 0x0002;
    w.record(SETUP, Data()
                        .u16(quint16(page.printedPaper()))
                        .u16(100)
                        .u16(1)
                        .u16(1)
                        .u16(0)
                        .u16(portrait)
                        .u16(600)
                        .u16(600)
                        .f64(0.5)
                        .f64(0.5)
                        .u16(1)
                        .b);
    // Columns without a COLINFO are 8 characters wide.
    w.record(DEFCOLWIDTH, Data().u16(8).b);
    QList<int> columns = m_widths.keys();
    std::sort(columns.begin(), columns.end());
    // One COLINFO per column, in ascending column order.
    for (int c : columns)
        w.record(COLINFO, Data()
                              .u16(quint16(c))
                              .u16(quint16(c))
                              .u16(quint16(m_widths.value(c)))
                              .u16(15)
                              .u16(0)
                              .u16(0)
                              .b);
    // The ends are one past the last used: cells through row 9 and column 3 give 10 and 4.
    w.record(DIMENSIONS,
             Data().u32(0).u32(quint32(lastRow + 1)).u16(0).u16(quint16(lastColumn + 1)).u16(0).b);
    // Rows by blocks of 32: the block's ROW records, then its cells.
    constexpr int BlockRows = 32;
    auto height = m_heights.cbegin();
    // Writes the ROW record of every height below beforeRow that has not been written yet. The
    // iterator is shared by all calls, so each row's record is written once, in row order.
    auto rowRecords = [&](int beforeRow) {
        for (; height != m_heights.cend() && height->first < beforeRow; ++height) {
            int first = 0, last = -1;
            // The row's cells give its first column and one past its last; a row that has a height
            // but no cells writes 0 and 0.
            const auto inRow = std::equal_range(
                cells.begin(), cells.end(), Cell{height->first, 0, 0, false, 0.0, 0},
                [](const Cell& a, const Cell& b) { return a.row < b.row; });
            if (inRow.first != inRow.second) {
                first = inRow.first->column;
                last = std::prev(inRow.second)->column;
            }
            // Flags: the height is the row's own (fUnsynced), reserved bit set; the
            // Normal style's XF.
            w.record(ROW, Data()
                              .u16(quint16(height->first))
                              .u16(quint16(first))
                              .u16(quint16(last + 1))
                              .u16(quint16(height->second))
                              .u16(0)
                              .u16(0)
                              .u16(0x0140)
                              .u16(0x000F)
                              .b);
        }
    };
    int block = -1;
    for (const Cell& c : cells) {
        // A cell that opens a new block of 32 rows first brings the ROW records of every height up
        // to the end of that block, including rows of skipped blocks that have no cells. A cell in
        // row 40 opens block 1 and writes heights below 64.
        if (c.row / BlockRows != block) {
            block = c.row / BlockRows;
            rowRecords((block + 1) * BlockRows);
        }
        if (c.isNumber)
            w.record(NUMBER, Data()
                                 .u16(quint16(c.row))
                                 .u16(quint16(c.column))
                                 .u16(quint16(c.xf))
                                 .f64(c.number)
                                 .b);
        else
            w.record(LABELSST, Data()
                                   .u16(quint16(c.row))
                                   .u16(quint16(c.column))
                                   .u16(quint16(c.xf))
                                   .u32(quint32(c.sst))
                                   .b);
    }
    // Writes the heights of rows beyond the last cell's block.
    rowRecords(MaxRows);
    w.record(WINDOW2, Data().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u32(0).b);
    w.record(EOF_, QByteArray());
    return w.bytes;
}

QByteArray XlsBiffWriter::toFile() const
{
    CompoundFileWriter file;
    // The records go into the compound file as the single stream named "Workbook".
    file.addStream(QStringLiteral("Workbook"), workbookStream());
    return file.build();
}
