#include "GuideNarration.h"

#include "common/Log.h"
#include "common/ResourceBytes.h"
#include "guide/WavDuration.h"
#include "interaction/INarrationPlayer.h"

#include <QFile>
#include <stdexcept>

namespace qv {

GuideNarration::GuideNarration(INarrationPlayer& player, QString folder)
    : m_player(player)
    , m_folder(std::move(folder))
{
}

double GuideNarration::DurationSeconds(const QString& name)
{
    return WavDuration::Seconds(Load(name));
}

void GuideNarration::Play(const QString& name)
{
    const QByteArray bytes = Load(name);
    if (!bytes.isEmpty()) {
        m_player.Play(bytes);
    }
}

void GuideNarration::Silence()
{
    m_player.Silence();
}

QByteArray GuideNarration::Load(const QString& name)
{
    const auto found = m_cache.constFind(name);
    if (found != m_cache.cend()) {
        return *found;
    }
    QByteArray bytes = Read(name);
    m_cache.insert(name, bytes);
    return bytes;
}

QByteArray GuideNarration::Read(const QString& name) const
{
    // A recording compiled into the program and stored as it is is used where it lies, in the
    // program's mapped file: no copy, and only the pages played (or the header measured) are read in.
    QByteArray inPlace = ResourceBytes::InPlace(m_folder + name);
    if (!inPlace.isNull()) {
        return inPlace;
    }
    QFile file(m_folder + name);
    try {
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error(file.errorString().toStdString());
        }
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            throw std::runtime_error(file.errorString().toStdString());
        }
        return bytes;
    } catch (const std::exception& error) {
        Log::Error(QStringLiteral("guide narration: reading ") + name + QStringLiteral(" failed"), error);
        return {};
    }
}

} // namespace qv
