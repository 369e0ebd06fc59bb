/*
 * Builds a zip archive in memory with libzip. addFile queues name and data pairs; finish opens an
 * archive on an empty buffer source and adds each queued file. Closing the archive makes libzip
 * write into that buffer, whose bytes are then read into a QByteArray. Each failure returns an
 * empty array and sets *error when error is given.
 */
#include "ZipWriter.h"

#include <zip.h>

#include <cstdio>

void ZipWriter::addFile(const QString& name, const QByteArray& data)
{
    // The data is kept in the member list because finish hands libzip the bytes themselves (freep
    // 0), and they must stay valid until zip_close.
    m_files.append({name, data});
}

QByteArray ZipWriter::finish(QString* error) const
{
    // The message reads "what: libzip's text".
    auto fail = [error](const QString& what, zip_error_t* ze) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(zip_error_strerror(ze)));
        return QByteArray();
    };
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!buffer)
        return fail(QStringLiteral("zip buffer"), &ze);
    // The extra reference keeps the buffer alive after zip_close or zip_discard release the
    // archive's own, which is why each path frees it again.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    if (!archive) {
        zip_source_free(buffer);
        QByteArray r = fail(QStringLiteral("zip open"), &ze);
        zip_error_fini(&ze);
        return r;
    }
    for (const auto& [name, data] : m_files) {
        zip_source_t* s =
            zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry, so the last addFile of
        // a name wins.
        if (!s || zip_file_add(archive, name.toUtf8().constData(), s,
                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // Only a source that was not added is freed here; once added, the archive owns it.
            if (s)
                zip_source_free(s);
            QByteArray r = fail(QStringLiteral("zip add %1").arg(name), zip_get_error(archive));
            zip_discard(archive);
            zip_source_free(buffer);
            return r;
        }
    }
    if (zip_close(archive) != 0) {
        QByteArray r = fail(QStringLiteral("zip close"), zip_get_error(archive));
        zip_discard(archive);
        zip_source_free(buffer);
        return r;
    }
    QByteArray out;
    // After the close the buffer holds the whole archive; its size comes from seeking to the end,
    // and a negative size is read as 0.
    if (zip_source_open(buffer) < 0) {
        QByteArray r = fail(QStringLiteral("zip read"), zip_source_error(buffer));
        zip_source_free(buffer);
        return r;
    }
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    out.resize(qsizetype(std::max<zip_int64_t>(size, 0)));
    const zip_int64_t read = zip_source_read(buffer, out.data(), zip_uint64_t(out.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&ze);
    // A short read returns empty rather than a truncated archive.
    if (read != size) {
        if (error)
            *error = QStringLiteral("zip read: short read");
        return QByteArray();
    }
    return out;
}
