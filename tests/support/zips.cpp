/*
 * Builds zip and 7z archives for tests with libarchive. writeZip and write7z each make a writer
 * and set its format, hand it to writeArchive, and free it afterwards. writeArchive sets any
 * encryption before opening the file, then writes one header per entry and data only where the
 * entry has some. A failed ASSERT returns from writeArchive early, leaving the rest unwritten, and
 * the caller still frees the writer.
 */
#include "support/zips.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

namespace {

void writeArchive(archive *a, const QString &path, const QList<ZipEntry> &entries, const QByteArray &password)
{
    // The options and the passphrase must be set before the archive is opened. write7z always
    // passes an empty password, so only zips are ever encrypted.
    if (!password.isEmpty()) {
        ASSERT_EQ(archive_write_set_options(a, "zip:encryption=zipcrypt"), ARCHIVE_OK)
            << archive_error_string(a);
        ASSERT_EQ(archive_write_set_passphrase(a, password.constData()), ARCHIVE_OK);
    }
    ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const ZipEntry &z : entries) {
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, z.name.toUtf8().constData());
        // The link is checked first, so a link whose name ends in "/" is still written as a link
        // and not as a folder.
        if (!z.link.isEmpty()) {
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink_utf8(e, z.link.toUtf8().constData());
            archive_entry_set_perm(e, 0777);
        } else if (z.name.endsWith(u'/')) {
            archive_entry_set_filetype(e, AE_IFDIR);
            archive_entry_set_perm(e, 0755);
        } else {
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            // Only regular files declare a size. The data written after the header must match it.
            archive_entry_set_size(e, z.data.size());
        }
        ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK) << archive_error_string(a);
        if (!z.data.isEmpty())
            archive_write_data(a, z.data.constData(), static_cast<size_t>(z.data.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
}

}  // namespace

void writeZip(const QString &path, const QList<ZipEntry> &entries, const QByteArray &password)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    writeArchive(a, path, entries, password);
    archive_write_free(a);
}

void write7z(const QString &path, const QList<ZipEntry> &entries)
{
    archive *a = archive_write_new();
    archive_write_set_format_7zip(a);
    writeArchive(a, path, entries, {});
    archive_write_free(a);
}
