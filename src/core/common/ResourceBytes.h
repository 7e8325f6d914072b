#pragma once

#include <QByteArray>
#include <QString>

namespace qv {

// The bytes of a file compiled into the program (":/..."), used where they lie in the program's mapped
// file: no copy is made, and only the pages that are read come into memory.
class ResourceBytes {
public:
    ResourceBytes() = delete;

    // The resource's bytes in place; a null array when there is no such resource or it is stored
    // compressed (then it has to be read through QFile).
    static QByteArray InPlace(const QString& path);
};

} // namespace qv
