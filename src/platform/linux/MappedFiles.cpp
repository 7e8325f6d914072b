#include "MappedFiles.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_PAGEOUT
#define MADV_PAGEOUT 21 // Linux 5.4
#endif

namespace qv {

namespace {

constexpr std::uint64_t kPresent = std::uint64_t(1) << 63; // a pagemap entry's "page present" bit

std::uintptr_t PageSize()
{
    static const auto size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

struct Range {
    std::uintptr_t Start = 0;
    std::uintptr_t End = 0;
    QString Path;
};

// The file-backed mappings: "start-end perms offset dev inode path". Anonymous memory, the stack and
// heap, devices, shared-memory files and deleted files are left out.
QList<Range> FileMappings()
{
    QList<Range> mappings;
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
        Range mapping;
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

// Which pages of the range are in the page tables; empty when the page map cannot be read.
std::vector<bool> ResidentPages(int pagemap, std::uintptr_t start, std::uintptr_t end)
{
    const std::size_t pages = (end - start) / PageSize();
    std::vector<std::uint64_t> entries(pages);
    const auto bytes = static_cast<ssize_t>(pages * sizeof(std::uint64_t));
    const auto offset = static_cast<off_t>(start / PageSize() * sizeof(std::uint64_t));
    if (pagemap < 0 || ::pread(pagemap, entries.data(), static_cast<std::size_t>(bytes), offset) != bytes) {
        return {};
    }
    std::vector<bool> resident(pages);
    for (std::size_t i = 0; i < pages; ++i) {
        resident[i] = (entries[i] & kPresent) != 0;
    }
    return resident;
}

// Closes the page map when it goes.
class PageMap {
public:
    PageMap()
        : m_fd(::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC))
    {
    }
    ~PageMap()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    PageMap(const PageMap&) = delete;
    PageMap& operator=(const PageMap&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

MappedFiles::Snapshot MappedFiles::Current()
{
    const PageMap pagemap;
    Snapshot snapshot;
    for (const Range& range : FileMappings()) {
        snapshot.insert(range.Start,
            Mapping { .End = range.End,
                .Path = range.Path,
                .Resident = ResidentPages(pagemap.Fd(), range.Start, range.End) });
    }
    return snapshot;
}

std::size_t MappedFiles::PageOutSince(const Snapshot& before)
{
    const PageMap pagemap;
    std::size_t advised = 0;
    // Advises one run of pages; false when the kernel cannot hand pages back at all.
    const auto pageOut = [&advised](std::uintptr_t from, std::uintptr_t to) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the address comes from the kernel's own list
        if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_PAGEOUT) == 0) {
            advised += to - from;
        } else if (errno == EINVAL) {
            return false;
        }
        return true; // otherwise the mapping went away meanwhile
    };
    for (const Range& range : FileMappings()) {
        const auto was = before.constFind(range.Start);
        if (was == before.cend() || was->End != range.End || was->Path != range.Path) {
            if (!pageOut(range.Start, range.End)) {
                return advised;
            }
            continue;
        }
        const std::vector<bool>& resident = was->Resident;
        const std::vector<bool> now = ResidentPages(pagemap.Fd(), range.Start, range.End);
        if (resident.size() != now.size()) {
            continue; // unknown: what the process had then stays
        }
        // Each run of pages resident now and not then.
        std::size_t i = 0;
        while (i < now.size()) {
            if (!now[i] || resident[i]) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < now.size() && now[j] && !resident[j]) {
                ++j;
            }
            if (!pageOut(range.Start + i * PageSize(), range.Start + j * PageSize())) {
                return advised;
            }
            i = j;
        }
    }
    return advised;
}

} // namespace qv
