#include "ResourceBytes.h"

#include <QResource>

namespace qv {

QByteArray ResourceBytes::InPlace(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.data() == nullptr) {
        return {};
    }
    // Compiled-in resource data lives as long as the program.
    return QByteArray::fromRawData(
        reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size()));
}

} // namespace qv
