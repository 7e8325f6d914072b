#pragma once

#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

// The files mapped into this process (libraries, plugins, fonts, caches), as /proc/self/maps lists
// them, which of their pages are in the process's page tables (/proc/self/pagemap), and a way to hand
// resident pages back to the kernel. Pages handed back are read again from the page cache or the file
// when next touched, so nothing the process holds changes; only what stays resident does. Any thread.
class MappedFiles {
public:
    MappedFiles() = delete;

    // One mapping of a regular file and which of its pages were resident.
    struct Mapping {
        std::uintptr_t End = 0;
        QString Path;
        // One flag per page; empty when the page tables could not be read.
        std::vector<bool> Resident;
    };
    // The mappings of regular files at one moment, by start address.
    using Snapshot = QHash<std::uintptr_t, Mapping>;

    // The regular files mapped now, with their resident pages.
    static Snapshot Current();
    // Hands back the pages resident now that were not resident in `before`: all of a mapping that is
    // not in it (a library loaded since), and of a mapping that was there the pages touched since. The
    // pages resident in `before` stay, unless the kernel keeps one in a larger block of the page cache
    // (a folio) with a page handed back, which it reclaims whole; and so do pages that the process
    // changed (its own copies of a library's data). Answers how many bytes it advised; 0 when the kernel
    // cannot do it.
    static std::size_t PageOutSince(const Snapshot& before);
};

} // namespace qv
