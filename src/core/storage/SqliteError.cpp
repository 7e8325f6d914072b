#include "storage/SqliteError.h"

namespace qv {

SqliteError::SqliteError(int resultCode, const QString& message)
    : std::runtime_error(
        QString(QStringLiteral("SQLite error ") + QString::number(resultCode & 0xFF) + QStringLiteral(": ") + message)
            .toStdString())
    , m_resultCode(resultCode)
    , m_message(message)
{
}

} // namespace qv
