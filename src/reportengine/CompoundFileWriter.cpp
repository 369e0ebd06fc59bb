/*
 * Packs named byte streams into an OLE2 compound file held in memory. addStream only collects
 * streams; build lays them out in sector order: stream data from sector 0, then the directory, the
 * FAT and any DIFAT sectors, with the 512-byte header before sector 0. A fixed-point loop sizes
 * the FAT and DIFAT so that they also describe their own sectors. Every chain is a run of
 * consecutive sectors, so each FAT entry simply points to the next sector.
 */
#include "CompoundFileWriter.h"

#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {

// With a 4096-byte cutoff and 128-byte directory entries, each directory sector holds 4 entries
// and each FAT or DIFAT sector holds 128 sector numbers.
constexpr int SectorSize = 512;
constexpr int MiniStreamCutoff = 4096;
// The header's own DIFAT array holds the first 109 FAT sector numbers; DIFAT sectors carry the
// rest.
constexpr int HeaderDifatEntries = 109;
constexpr int EntriesPerSector = SectorSize / 4;

void put16(QByteArray& b, int offset, quint16 v)
{
    qToLittleEndian(v, b.data() + offset);
}

void put32(QByteArray& b, int offset, quint32 v)
{
    qToLittleEndian(v, b.data() + offset);
}

// Names compare by length, then upper-cased, as the directory's red-black tree orders them.
bool nameLess(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a.toUpper() < b.toUpper();
}

} // namespace

void CompoundFileWriter::addStream(const QString& name, const QByteArray& data)
{
    // Names are cut to 31 characters because a directory entry holds 32 UTF-16 units, terminator
    // included.
    m_streams.append({name.left(31), data});
}

QByteArray CompoundFileWriter::build() const
{
    // Streams in directory order; data padded to the cutoff.
    QList<QPair<QString, QByteArray>> streams = m_streams;
    // stable_sort keeps streams with equal names in the order they were added.
    std::stable_sort(streams.begin(), streams.end(),
                     [](const auto& a, const auto& b) { return nameLess(a.first, b.first); });
    std::vector<quint32> streamSectors;
    std::vector<quint32> streamSizes;
    quint32 dataSectors = 0;
    for (auto& s : streams) {
        // Padding makes every stream at least as long as the cutoff, so each is stored in regular
        // sectors and no mini FAT is needed.
        if (s.second.size() < MiniStreamCutoff)
            s.second.append(QByteArray(MiniStreamCutoff - s.second.size(), '\0'));
        // Rounds up: 5000 bytes take (5000 + 511) / 512 = 10 sectors.
        const quint32 sectors = quint32((s.second.size() + SectorSize - 1) / SectorSize);
        streamSectors.push_back(sectors);
        streamSizes.push_back(quint32(s.second.size()));
        dataSectors += sectors;
    }
    // One more entry than there are streams, for the root; 3 streams give 4 entries, 512 bytes,
    // one directory sector.
    const quint32 entries = quint32(streams.size()) + 1;
    const quint32 dirSectors = (entries * 128 + SectorSize - 1) / SectorSize;
    const quint32 used = dataSectors + dirSectors;

    // FAT sectors (F) and DIFAT sectors (D) must cover themselves too.
    quint32 fat = 1, difat = 0;
    while (true) {
        // Each DIFAT sector holds 127 FAT numbers plus a link; 300 FAT sectors leave 191 beyond
        // the header, and (191 + 126) / 127 = 2 DIFAT sectors.
        difat = fat > HeaderDifatEntries
                    ? (fat - HeaderDifatEntries + EntriesPerSector - 2) / (EntriesPerSector - 1)
                    : 0;
        // Starting from 200 used sectors: fat 1 needs (200 + 1 + 127) / 128 = 2, then fat 2 needs
        // (200 + 2 + 127) / 128 = 2, which is stable, so the loop stops.
        const quint32 need = (used + fat + difat + EntriesPerSector - 1) / EntriesPerSector;
        if (need <= fat)
            break;
        fat = need;
    }
    const quint32 firstDir = dataSectors;
    const quint32 firstFat = firstDir + dirSectors;
    const quint32 firstDifat = firstFat + fat;
    const quint32 totalSectors = firstDifat + difat;

    // The FAT.
    std::vector<quint32> table(size_t(fat) * EntriesPerSector, FreeSector);
    quint32 sector = 0;
    std::vector<quint32> streamStart;
    for (quint32 n : streamSectors) {
        streamStart.push_back(sector);
        for (quint32 i = 0; i < n; ++i, ++sector)
            table[sector] = i + 1 < n ? sector + 1 : EndOfChain;
    }
    for (quint32 i = 0; i < dirSectors; ++i)
        table[firstDir + i] = i + 1 < dirSectors ? firstDir + i + 1 : EndOfChain;
    for (quint32 i = 0; i < fat; ++i)
        table[firstFat + i] = FatSector;
    for (quint32 i = 0; i < difat; ++i)
        table[firstDifat + i] = DifatSector;

    // One extra sector holds the header, which is why sectorOffset adds 1 to every sector number.
    QByteArray out(int(SectorSize) * int(totalSectors + 1), '\0');

    // Header.
    static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), out.begin());
    put16(out, 24, 0x003E); // minor version
    put16(out, 26, 0x0003); // major version 3
    put16(out, 28, 0xFFFE); // little-endian
    put16(out, 30, 9);      // sector shift: 512
    put16(out, 32, 6);      // mini sector shift: 64
    put32(out, 40, 0);      // directory sectors (0 in version 3)
    put32(out, 44, fat);
    put32(out, 48, firstDir);
    put32(out, 52, 0);
    put32(out, 56, MiniStreamCutoff);
    put32(out, 60, EndOfChain); // no mini FAT
    put32(out, 64, 0);
    // A DIFAT chain start is written only when DIFAT sectors exist.
    put32(out, 68, difat ? firstDifat : EndOfChain);
    put32(out, 72, difat);
    for (int i = 0; i < HeaderDifatEntries; ++i)
        put32(out, 76 + 4 * i, quint32(i) < fat ? firstFat + quint32(i) : FreeSector);

    auto sectorOffset = [](quint32 s) { return int(SectorSize) * int(s + 1); };

    // Stream data.
    for (int i = 0; i < streams.size(); ++i)
        std::copy(streams[i].second.begin(), streams[i].second.end(),
                  out.begin() + sectorOffset(streamStart[size_t(i)]));

    // Directory: the root, then the streams as a chain of right siblings in name order.
    auto writeEntry = [&](quint32 index, const QString& name, quint8 type, quint32 right,
                          quint32 child, quint32 start, quint32 size) {
        const int base = sectorOffset(firstDir + index / 4) + int(index % 4) * 128;
        const QString n = name.left(31);
        for (int i = 0; i < n.size(); ++i)
            put16(out, base + 2 * i, n[i].unicode());
        // The length is in bytes and counts the terminator: "Workbook" gives (8 + 1) * 2 = 18.
        put16(out, base + 64, quint16((n.size() + 1) * 2));
        out[base + 66] = char(type);
        out[base + 67] = 1; // black
        put32(out, base + 68, NoStream);
        put32(out, base + 72, right);
        put32(out, base + 76, child);
        put32(out, base + 116, start);
        put32(out, base + 120, size);
    };
    // The root's child is entry 1, the first stream; each stream's right sibling is the next one,
    // and the last stream has none.
    writeEntry(0, QStringLiteral("Root Entry"), 5, NoStream, streams.isEmpty() ? NoStream : 1,
               EndOfChain, 0);
    for (int i = 0; i < streams.size(); ++i)
        writeEntry(quint32(i + 1), streams[i].first, 2,
                   i + 1 < streams.size() ? quint32(i + 2) : NoStream, NoStream,
                   streamStart[size_t(i)], streamSizes[size_t(i)]);
    // Unused slots in the last directory sector get empty sibling and child links; their other
    // fields stay zero.
    for (quint32 i = entries; i < dirSectors * 4; ++i) {
        const int base = sectorOffset(firstDir + i / 4) + int(i % 4) * 128;
        put32(out, base + 68, NoStream);
        put32(out, base + 72, NoStream);
        put32(out, base + 76, NoStream);
    }

    // FAT sectors.
    for (size_t i = 0; i < table.size(); ++i)
        put32(out, sectorOffset(firstFat) + int(i) * 4, table[i]);

    // DIFAT sectors: 127 FAT sector numbers each, then the next DIFAT sector.
    quint32 fatIndex = HeaderDifatEntries;
    // Each DIFAT sector continues from FAT index 109 and links to the next DIFAT sector, the last
    // one ending the chain.
    for (quint32 d = 0; d < difat; ++d) {
        const int base = sectorOffset(firstDifat + d);
        for (int i = 0; i < EntriesPerSector - 1; ++i, ++fatIndex)
            put32(out, base + 4 * i, fatIndex < fat ? firstFat + fatIndex : FreeSector);
        put32(out, base + 4 * (EntriesPerSector - 1),
              d + 1 < difat ? firstDifat + d + 1 : EndOfChain);
    }
    return out;
}
