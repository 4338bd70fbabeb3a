/*
 * Loads libarchive the first time an archive is read and fills a LibArchive table with each
 * function looked up by name. Callers get a pointer to that table, or null when the load or any
 * lookup fails.
 */
#include "core/launch/libarchive.h"

#include "core/platform/biblioteca.h"

#include <optional>

namespace kv {

const LibArchive *libArchive()
{
    // A function-local static is initialised once, even with concurrent first calls, so the
    // library is loaded and searched only once. A failed load is kept as nullopt, so later calls
    // do not try again.
    static const std::optional<LibArchive> cargada = []() -> std::optional<LibArchive> {
        Biblioteca b("libarchive.so.13");
        LibArchive l{};
        b.buscar(l.read_new, "archive_read_new");
        b.buscar(l.read_free, "archive_read_free");
        b.buscar(l.read_support_format_zip, "archive_read_support_format_zip");
        b.buscar(l.read_support_format_7zip, "archive_read_support_format_7zip");
        b.buscar(l.read_support_format_raw, "archive_read_support_format_raw");
        b.buscar(l.read_support_filter_gzip, "archive_read_support_filter_gzip");
        b.buscar(l.read_open_filename, "archive_read_open_filename");
        b.buscar(l.read_open_fd, "archive_read_open_fd");
        b.buscar(l.read_next_header, "archive_read_next_header");
        b.buscar(l.read_data_block, "archive_read_data_block");
        b.buscar(l.read_data, "archive_read_data");
        b.buscar(l.error_string, "archive_error_string");
        b.buscar(l.errno_, "archive_errno");
        b.buscar(l.entry_filetype, "archive_entry_filetype");
        b.buscar(l.entry_hardlink, "archive_entry_hardlink");
        b.buscar(l.entry_perm, "archive_entry_perm");
        b.buscar(l.entry_pathname_utf8, "archive_entry_pathname_utf8");
        b.buscar(l.entry_pathname, "archive_entry_pathname");
        b.buscar(l.entry_size_is_set, "archive_entry_size_is_set");
        b.buscar(l.entry_size, "archive_entry_size");
        b.buscar(l.entry_is_encrypted, "archive_entry_is_encrypted");
        // The table is kept only when completa() accepts the lookups. Otherwise the result is
        // empty and every caller sees null.
        return b.completa() ? std::optional(l) : std::nullopt;
    }();
    // The pointer is to the static itself, so it stays valid until the program ends.
    return cargada ? &*cargada : nullptr;
}

}  // namespace kv
