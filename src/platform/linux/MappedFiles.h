#pragma once

#include <QSet>
#include <QString>
#include <cstddef>

namespace qv {

// The files mapped into this process (libraries, plugins, fonts, caches), as /proc/self/maps lists
// them, and a way to hand the resident pages of some of them back to the kernel. Pages handed back are
// read again from the page cache or the file when next touched, so nothing the process holds changes;
// only what stays resident does. Any thread.
class MappedFiles {
public:
    MappedFiles() = delete;

    // The paths of the regular files mapped now.
    static QSet<QString> Current();
    // Hands back the pages of every mapping of a regular file whose path is not in `keep`; pages that the
    // process changed (its own copies of a library's data) stay. Answers how many bytes of mappings it
    // advised; 0 when the kernel cannot do it.
    static std::size_t PageOutAllBut(const QSet<QString>& keep);
};

} // namespace qv
