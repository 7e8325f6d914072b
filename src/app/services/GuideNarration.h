#pragma once

#include "IGuideNarration.h"

#include <QByteArray>
#include <QHash>

namespace qv {

class INarrationPlayer;

// Reads the guide's recordings from the built-in assets, each at most once per run, keeps them for the
// run (a built-in recording stored uncompressed stays where it lies in the program's file) and plays
// them through the platform's narration player. A recording that cannot
// be read costs one error line, then measures 0 and plays nothing.
class GuideNarration final : public IGuideNarration {
public:
    // The folder of the recordings among the built-in assets.
    static constexpr const char* kFolder = ":/Quintavel/assets/guide/";

    // The player must outlive the service. A folder other than kFolder is for tests.
    explicit GuideNarration(INarrationPlayer& player, QString folder = QString::fromLatin1(kFolder));

    double DurationSeconds(const QString& name) override;
    void Play(const QString& name) override;
    void Silence() override;

    // The cached bytes, read on first use; empty for a recording that could not be read.
    QByteArray Load(const QString& name);
    // Reads one recording; logs "guide narration: reading <name> failed" and returns nothing when it
    // cannot.
    QByteArray Read(const QString& name) const;

private:
    INarrationPlayer& m_player;
    QString m_folder;
    // Grows only; an empty value marks a recording that could not be read.
    QHash<QString, QByteArray> m_cache;
};

} // namespace qv
