#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A zip archive built in memory with libzip (deflate), for Office Open XML packages.
class ZipWriter
{
public:
    void addFile(const QString& name, const QByteArray& data);
    // The archive's bytes; empty and *error set on failure.
    QByteArray finish(QString* error) const;

private:
    QList<QPair<QString, QByteArray>> m_files;
};
