/*
 * Parses an .xls file for tests in two stages. workbookStream walks the compound-file container
 * (header, a FAT built from the header's and DIFAT sectors' entries, then the directory chain) and
 * returns the bytes of the stream named Workbook. read splits that stream into BIFF records and
 * fills an XlsWorkbook from the globals up to their EOF; it then follows the BOUNDSHEET offset to
 * the worksheet's BOF and reads that sheet's records up to its EOF. SstCursor reads the shared
 * strings across their CONTINUE records, and LABELSST cells later resolve their text by index into
 * them, so the globals must be read before the sheet. Each failed check ends the read and puts a
 * message in error when error is not null.
 */
#include "XlsReader.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

// Reads a little-endian 16-bit value at byte offset at; both the compound file and BIFF store
// integers this way.
quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// One BIFF record: its type, its payload without the 4-byte header, and the header's offset in the
// Workbook stream, which is what a BOUNDSHEET offset is matched against.
struct Record
{
    quint16 type;
    QByteArray data;
    qsizetype offset;
};

// Reads bytes across an SST record and its CONTINUE records.
class SstCursor
{
public:
    // Holds a reference to parts, so the vector must outlive the cursor; reading starts at byte 0
    // of the first part.
    explicit SstCursor(const std::vector<QByteArray>& parts) : m_parts(parts) {}
    bool atEnd() const { return m_part >= m_parts.size(); }
    bool atPartStart() const { return m_pos == 0; }
    // Steps past parts read to their end, including empty ones, and returns false once every part
    // is used up.
    bool need()
    {
        while (m_part < m_parts.size() && m_pos >= m_parts[m_part].size()) {
            ++m_part;
            m_pos = 0;
        }
        return m_part < m_parts.size();
    }
    quint8 byte()
    {
        // The int thrown here is caught in read and turned into the "SST shorter than its count"
        // failure.
        if (!need())
            throw 1;
        return quint8(m_parts[m_part][m_pos++]);
    }
    quint16 word()
    {
        const quint8 a = byte();
        const quint8 b = byte();
        return quint16(a | (b << 8));
    }
    quint32 dword()
    {
        const quint16 a = word();
        const quint16 b = word();
        return quint32(a | (quint32(b) << 16));
    }
    QString string()
    {
        // String header: a character count, then an option byte whose bit 0x08 adds a run count,
        // bit 0x04 adds an extra-data size, and bit 0x01 selects 16-bit characters.
        const quint16 count = word();
        quint8 flags = byte();
        const bool rich = flags & 0x08, ext = flags & 0x04;
        const quint16 runs = rich ? word() : 0;
        const quint32 extSize = ext ? dword() : 0;
        QString s;
        for (int i = 0; i < count; ++i) {
            if (m_pos >= m_parts[m_part].size()) {
                // A string split across records: the continuation starts with its flags.
                ++m_part;
                m_pos = 0;
                // Because the flags are read again, a string may switch between 8-bit and 16-bit
                // characters partway through.
                flags = byte();
            }
            s += (flags & 0x01) ? QChar(word()) : QChar(byte());
        }
        // Skips the formatting after the characters: 4 bytes per rich run plus the extension size,
        // so 2 runs and 6 extension bytes skip 14 bytes.
        for (quint32 i = 0; i < quint32(runs) * 4 + extSize; ++i)
            byte();
        return s;
    }

private:
    const std::vector<QByteArray>& m_parts;
    size_t m_part = 0;
    qsizetype m_pos = 0;
};

} // namespace

// QMap orders (row, column) keys, so a row's cells come out in ascending column order and empty
// cells add nothing. Numbers use 15 significant digits: 1.25 gives "1.25" and 1250.0 gives "1250".
QStringList XlsWorkbook::rowTexts(int row) const
{
    QStringList out;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        if (it.key().first == row)
            out << (it->isNumber ? QString::number(it->number, 'g', 15) : it->text);
    return out;
}

// A missing cell reads as a default XlsCell with XF 0. Formats 0 to 4 take the names in builtIn.
// Any other index, including -1 for an unknown XF, comes from a FORMAT record, or else reads
// "built-in <n>": format 14 with no FORMAT record gives "built-in 14".
QString XlsWorkbook::cellFormat(int row, int column) const
{
    static const QStringList builtIn{"General", "0", "0.00", "#,##0", "#,##0.00"};
    const int xf = cells.value({row, column}).xf;
    const int format = xf < xfFormats.size() ? xfFormats[xf] : -1;
    if (format >= 0 && format < builtIn.size())
        return builtIn[format];
    return formatCodes.value(format, QStringLiteral("built-in %1").arg(format));
}

// An unknown XF uses font 0, and fonts.value returns a default XlsFont when the index lies past
// the list.
XlsFont XlsWorkbook::cellFont(int row, int column) const
{
    const int xf = cells.value({row, column}).xf;
    return fonts.value(xf < xfFonts.size() ? xfFonts[xf] : 0);
}

// The last key holds the highest row, so cells on rows 0 and 7 give 8 even when the rows between
// them are empty.
int XlsWorkbook::rowCount() const
{
    return cells.isEmpty() ? 0 : cells.lastKey().first + 1;
}

// On failure, returns an empty array, which read treats as failure.
QByteArray XlsReader::workbookStream(const QByteArray& file, QString* error)
{
    auto fail = [error](const QString& e) {
        if (error)
            *error = e;
        return QByteArray();
    };
    // The file must start with the 8-byte compound-file signature and hold at least the 512-byte
    // header.
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (file.size() < 512 || std::memcmp(file.constData(), signature, 8) != 0)
        return fail("not a compound file");
    // Only a header with these three field values is accepted, and the fixed 512-byte sectorSize
    // below depends on it.
    if (u16(file, 26) != 3 || u16(file, 28) != 0xFFFE || u16(file, 30) != 9)
        return fail("unexpected compound file version");
    const qsizetype sectorSize = 512;
    // Sector n starts after the header, at (n + 1) * 512: sector 3 covers bytes 2048 to 2559. mid
    // returns fewer bytes when a sector runs past the file.
    auto sector = [&](quint32 s) { return file.mid(qsizetype(s + 1) * sectorSize, sectorSize); };
    const quint32 fatCount = u32(file, 44);
    const quint32 firstDir = u32(file, 48);
    quint32 difat = u32(file, 68);
    const quint32 difatCount = u32(file, 72);
    std::vector<quint32> fatSectors;
    // The header lists up to 109 FAT sector numbers from offset 76. Each DIFAT sector adds 127
    // more and names the next DIFAT sector in its last 4 bytes.
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(u32(file, 76 + 4 * i));
    for (quint32 d = 0; d < difatCount; ++d) {
        const QByteArray s = sector(difat);
        for (int i = 0; i < 127 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(u32(s, 4 * i));
        difat = u32(s, 508);
    }
    if (fatSectors.size() != fatCount)
        return fail("FAT sectors missing");
    std::vector<quint32> fat;
    // Each FAT sector adds 128 four-byte entries; entry n is the sector that follows sector n in
    // its chain.
    for (quint32 s : fatSectors) {
        const QByteArray b = sector(s);
        if (b.size() != sectorSize)
            return fail("FAT sector beyond the file");
        for (int i = 0; i < 128; ++i)
            fat.push_back(u32(b, 4 * i));
    }
    // Each sector that holds the FAT must itself be marked in the FAT with the value the format
    // reserves for FAT sectors.
    for (quint32 s : fatSectors)
        if (s >= fat.size() || fat[s] != 0xFFFFFFFD)
            return fail("a FAT sector is not marked as such");
    // Appends a chain's sectors until the end-of-chain marker. A sector number outside the FAT
    // fails, and so does a chain with more steps than the FAT has entries, which ends any cycle.
    auto chain = [&](quint32 start, QByteArray* out) {
        quint32 s = start;
        qsizetype guard = 0;
        while (s != 0xFFFFFFFE) {
            if (s >= fat.size() || ++guard > qsizetype(fat.size()))
                return false;
            *out += sector(s);
            s = fat[s];
        }
        return true;
    };
    QByteArray dir;
    if (!chain(firstDir, &dir))
        return fail("broken directory chain");
    // Directory entries are 128 bytes: a UTF-16 name in the first 64 bytes, its byte length at 64,
    // the entry type at 66, the first sector at 116 and the size at 120.
    for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
        const int nameBytes = u16(dir, at + 64);
        QString name;
        // The length counts the terminating null, so "Workbook" has 18 bytes and the loop reads 8
        // characters at offsets 0 to 14.
        for (int i = 0; i + 2 < nameBytes; i += 2)
            name += QChar(u16(dir, at + i));
        if (dir[at + 66] == 2 && name == "Workbook") {
            const quint32 start = u32(dir, at + 116);
            const quint32 size = u32(dir, at + 120);
            // Streams under 4096 bytes live in the mini stream, which this reader does not follow.
            if (size < 4096)
                return fail("workbook in the mini stream (not written by our writer)");
            QByteArray data;
            if (!chain(start, &data))
                return fail("broken workbook chain");
            if (data.size() < qsizetype(size))
                return fail("workbook chain shorter than its size");
            // The chain covers whole sectors, so the unused tail of the last sector is cut to the
            // recorded size.
            return data.left(size);
        }
    }
    return fail("no Workbook stream");
}

// book is only added to, never reset, so it should start empty.
bool XlsReader::read(const QByteArray& file, XlsWorkbook* book, QString* error)
{
    const QByteArray stream = workbookStream(file, error);
    if (stream.isEmpty())
        return false;
    auto fail = [error](const QString& e) {
        if (error)
            *error = e;
        return false;
    };
    std::vector<Record> records;
    // Each record has a 4-byte header of 16-bit type and payload size; the loop stops when fewer
    // than 4 bytes remain.
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = u16(stream, at);
        const quint16 size = u16(stream, at + 2);
        if (type == 0 && size == 0)
            break; // padding after the last EOF
        if (size > 8224)
            return fail(QString("record 0x%1 of %2 bytes").arg(type, 0, 16).arg(size));
        if (at + 4 + size > stream.size())
            return fail("record beyond the stream");
        records.push_back({type, stream.mid(at + 4, size), at});
        at += 4 + size;
    }
    // The first record must be a BOF with the BIFF8 version in its first word and the globals type
    // in its second.
    if (records.empty() || records[0].type != 0x0809 || u16(records[0].data, 0) != 0x0600 ||
        u16(records[0].data, 2) != 0x0005)
        return fail("no BIFF8 workbook globals");
    quint32 sheetOffset = 0;
    size_t i = 1;
    // The globals run until the first EOF, type 0x000A. i is left on that EOF, and the check after
    // the loop relies on that.
    for (; i < records.size() && records[i].type != 0x000A; ++i) {
        const Record& r = records[i];
        switch (r.type) {
        case 0x0031: {
            ++book->fontCount;
            // BIFF has no font index 4, so a placeholder goes in after the fourth font; the fifth
            // FONT record then lands at index 5, matching the indices that XF records use.
            if (book->fonts.size() == 4)
                book->fonts << XlsFont(); // no font 4
            XlsFont font;
            // Height is in twentieths of a point, so 200 gives 10.0; a weight of 700 or more
            // counts as bold.
            font.pointSize = u16(r.data, 0) / 20.0;
            font.italic = u16(r.data, 2) & 0x0002;
            font.bold = u16(r.data, 6) >= 700;
            // The name's length byte is at 14 and its flag byte at 15, whose bit 0 selects 16-bit
            // characters; the characters start at 16.
            const int count = uchar(r.data[14]);
            const bool wide = r.data[15] & 1;
            for (int c = 0; c < count; ++c)
                font.name += wide ? QChar(u16(r.data, 16 + 2 * c)) : QChar(uchar(r.data[16 + c]));
            book->fonts << font;
            break;
        }
        case 0x00E0:
            // Each XF records a font index at 0, a format index at 2 and, in the low 3 bits of
            // byte 6, a horizontal alignment. These go into three parallel lists indexed by XF.
            ++book->xfCount;
            book->xfFonts << u16(r.data, 0);
            book->xfAligns << (uchar(r.data[6]) & 0x07);
            book->xfFormats << u16(r.data, 2);
            break;
        case 0x041E: {
            // Format index at 0, character count at 2, flag byte at 4, characters from 5.
            const quint16 count = u16(r.data, 2);
            const bool wide = r.data[4] & 1;
            QString s;
            for (int c = 0; c < count; ++c)
                s += wide ? QChar(u16(r.data, 5 + 2 * c)) : QChar(uchar(r.data[5 + c]));
            book->numberFormats << s;
            book->formatCodes.insert(u16(r.data, 0), s);
            break;
        }
        case 0x0085: {
            // The 32-bit offset is where the sheet's BOF starts in the stream and is matched later
            // against Record::offset; the name's length is at 6 and its flags at 7.
            sheetOffset = u32(r.data, 0);
            const int count = uchar(r.data[6]);
            const bool wide = r.data[7] & 1;
            for (int c = 0; c < count; ++c)
                book->sheetName +=
                    wide ? QChar(u16(r.data, 8 + 2 * c)) : QChar(uchar(r.data[8 + c]));
            break;
        }
        case 0x00FC: {
            // The CONTINUE records right after the SST are gathered with it, and i moves past them
            // so the outer loop does not see them again.
            std::vector<QByteArray> parts{r.data};
            while (i + 1 < records.size() && records[i + 1].type == 0x003C)
                parts.push_back(records[++i].data);
            try {
                SstCursor cursor(parts);
                // The total count of string uses is skipped; only the unique count decides how
                // many strings are read.
                cursor.dword();
                const quint32 unique = cursor.dword();
                for (quint32 k = 0; k < unique; ++k)
                    book->strings << cursor.string();
            } catch (int) {
                return fail("SST shorter than its count");
            }
            break;
        }
        case 0x00FF:
            book->hasExtSst = true;
            break;
        default:
            break;
        }
    }
    if (i >= records.size())
        return fail("no EOF of the globals");
    if (book->fontCount < 5 || book->xfCount < 16)
        return fail("too few fonts or XFs");
    size_t s = 0;
    // The worksheet's BOF is found by its byte offset in the stream, not by its place in the
    // record list.
    while (s < records.size() && records[s].offset != qsizetype(sheetOffset))
        ++s;
    // The record found must be a BOF whose type word marks a worksheet.
    if (s >= records.size() || records[s].type != 0x0809 || u16(records[s].data, 2) != 0x0010)
        return fail("BOUNDSHEET does not point at the worksheet's BOF");
    for (++s; s < records.size() && records[s].type != 0x000A; ++s) {
        const Record& r = records[s];
        // Reads 8 little-endian bytes at at as a double, copying the bits with memcpy.
        auto f64 = [&r](qsizetype at) {
            double d;
            const quint64 bits = qFromLittleEndian<quint64>(r.data.constData() + at);
            std::memcpy(&d, &bits, 8);
            return d;
        };
        XlsPageSetup& page = book->pageSetup;
        // SETUP holds the paper size at 0, fit width and height at 6 and 8, and option flags at
        // 10; orientation counts only when neither bit of 0x0044 is set.
        if (r.type == 0x00A1) {
            if (r.data.size() != 34)
                return fail("SETUP of the wrong size");
            page.hasSetup = true;
            page.paperSize = u16(r.data, 0);
            page.fitWidth = u16(r.data, 6);
            page.fitHeight = u16(r.data, 8);
            const quint16 flags = u16(r.data, 10);
            page.portrait = flags & 0x0002;
            page.orientationValid = !(flags & 0x0044);
        } else if (r.type == 0x0081) {
            page.fitToPage = u16(r.data, 0) & 0x0100;
        } else if (r.type >= 0x0026 && r.type <= 0x0029) {
            double* margin[] = {&page.left, &page.right, &page.top, &page.bottom};
            *margin[r.type - 0x0026] = f64(0);
        } else if (r.type == 0x007D) {
            // Covers columns first through last inclusive, giving each the same width.
            for (int c = u16(r.data, 0); c <= u16(r.data, 2); ++c)
                book->columnWidths.insert(c, u16(r.data, 4));
        } else if (r.type == 0x0208) {
            // The top bit of the height word is masked off, leaving the height in twips.
            book->rowHeights.insert(u16(r.data, 0), u16(r.data, 6) & 0x7FFF);
        } else if (r.type == 0x0200) {
            book->dimensionRows = int(u32(r.data, 4));
            book->dimensionColumns = u16(r.data, 10);
        } else if (r.type == 0x0203 || r.type == 0x00FD) {
            XlsCell cell;
            const int row = u16(r.data, 0), column = u16(r.data, 2);
            cell.xf = u16(r.data, 4);
            if (cell.xf >= book->xfCount)
                return fail("cell with an unknown XF");
            if (r.type == 0x0203) {
                cell.number = f64(6);
                cell.isNumber = true;
            } else {
                const quint32 index = u32(r.data, 6);
                if (index >= quint32(book->strings.size()))
                    return fail("LABELSST beyond the SST");
                cell.text = book->strings[int(index)];
            }
            // A later record for the same cell replaces the earlier one.
            book->cells.insert({row, column}, cell);
        }
    }
    if (s >= records.size())
        return fail("no EOF of the worksheet");
    return true;
}
