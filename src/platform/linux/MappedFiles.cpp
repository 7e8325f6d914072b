#include "MappedFiles.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cerrno>
#include <cstdint>
#include <sys/mman.h>

#ifndef MADV_PAGEOUT
#define MADV_PAGEOUT 21 // Linux 5.4
#endif

namespace qv {

namespace {

struct Mapping {
    std::uintptr_t Start = 0;
    std::uintptr_t End = 0;
    QString Path;
};

// The file-backed mappings: "start-end perms offset dev inode path". Anonymous memory, the stack and
// heap, devices, shared-memory files and deleted files are left out.
QList<Mapping> FileMappings()
{
    QList<Mapping> mappings;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return mappings;
    }
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0 || line.endsWith(" (deleted)")) {
            continue;
        }
        const QByteArray path = line.mid(slash);
        if (path.startsWith("/dev/") || path.startsWith("/memfd:") || path.startsWith("/SYSV")) {
            continue;
        }
        const QByteArray range = line.left(line.indexOf(' '));
        const qsizetype dash = range.indexOf('-');
        bool okStart = false;
        bool okEnd = false;
        Mapping mapping;
        mapping.Start = static_cast<std::uintptr_t>(range.left(dash).toULongLong(&okStart, 16));
        mapping.End = static_cast<std::uintptr_t>(range.mid(dash + 1).toULongLong(&okEnd, 16));
        if (!okStart || !okEnd || mapping.End <= mapping.Start) {
            continue;
        }
        mapping.Path = QFile::decodeName(path);
        mappings.append(mapping);
    }
    return mappings;
}

} // namespace

QSet<QString> MappedFiles::Current()
{
    QSet<QString> paths;
    for (const Mapping& mapping : FileMappings()) {
        paths.insert(mapping.Path);
    }
    return paths;
}

std::size_t MappedFiles::PageOutAllBut(const QSet<QString>& keep)
{
    std::size_t advised = 0;
    for (const Mapping& mapping : FileMappings()) {
        if (keep.contains(mapping.Path)) {
            continue;
        }
        const std::size_t length = mapping.End - mapping.Start;
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the address comes from the kernel's own list
        if (madvise(reinterpret_cast<void*>(mapping.Start), length, MADV_PAGEOUT) == 0) {
            advised += length;
        } else if (errno == EINVAL) {
            return advised; // a kernel without it: nothing more to do
        }
        // Otherwise the mapping went away meanwhile.
    }
    return advised;
}

} // namespace qv
