#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A small writer of OLE2 compound files (version 3, 512-byte sectors), as Excel 97
// workbooks need: a root storage holding streams. Streams shorter than 4096 bytes are
// padded with zeros to that size, so that no mini stream is needed. FAT chains and, for
// very large files, DIFAT sectors are written as the format asks.
class CompoundFileWriter
{
public:
    void addStream(const QString& name, const QByteArray& data);
    QByteArray build() const;

    static constexpr quint32 FreeSector = 0xFFFFFFFF;
    static constexpr quint32 EndOfChain = 0xFFFFFFFE;
    static constexpr quint32 FatSector = 0xFFFFFFFD;
    static constexpr quint32 DifatSector = 0xFFFFFFFC;
    static constexpr quint32 NoStream = 0xFFFFFFFF;

private:
    QList<QPair<QString, QByteArray>> m_streams;
};
