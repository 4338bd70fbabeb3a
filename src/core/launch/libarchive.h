#pragma once

#include <archive.h>
#include <archive_entry.h>

namespace kv {

// The part of libarchive the program uses, loaded the first time an archive is read: most
// sessions read none, and the library brings eight more (xml2, nettle, lzma...) to every start.
struct LibArchive {
    decltype(&archive_read_new) read_new;
    decltype(&archive_read_free) read_free;
    decltype(&archive_read_support_format_zip) read_support_format_zip;
    decltype(&archive_read_support_format_7zip) read_support_format_7zip;
    decltype(&archive_read_support_format_raw) read_support_format_raw;
    decltype(&archive_read_support_filter_gzip) read_support_filter_gzip;
    decltype(&archive_read_open_filename) read_open_filename;
    decltype(&archive_read_open_fd) read_open_fd;
    decltype(&archive_read_next_header) read_next_header;
    decltype(&archive_read_data_block) read_data_block;
    decltype(&archive_read_data) read_data;
    decltype(&archive_error_string) error_string;
    decltype(&archive_errno) errno_;
    decltype(&archive_entry_filetype) entry_filetype;
    decltype(&archive_entry_hardlink) entry_hardlink;
    decltype(&archive_entry_perm) entry_perm;
    decltype(&archive_entry_pathname_utf8) entry_pathname_utf8;
    decltype(&archive_entry_pathname) entry_pathname;
    decltype(&archive_entry_size_is_set) entry_size_is_set;
    decltype(&archive_entry_size) entry_size;
    decltype(&archive_entry_is_encrypted) entry_is_encrypted;
};

// libarchive, or none when the library or one of its functions is missing (a broken install).
[[nodiscard]] const LibArchive *libArchive();

}  // namespace kv
