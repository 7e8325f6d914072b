#include "linux/XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qv {

namespace {

const QString kExecKey = QStringLiteral("Exec=");

bool makePrivateFolder(const QString& path)
{
    // Missing folders of the user's own configuration tree are made private (0700).
    const QFileInfo info(path);
    if (info.isDir()) {
        return true;
    }
    if (!makePrivateFolder(info.absolutePath())) {
        return false;
    }
    return QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

XdgAutostart::XdgAutostart(std::optional<QString> executablePath)
    : m_executablePath(std::move(executablePath))
{
    if (m_executablePath && m_executablePath->isEmpty()) {
        m_executablePath.reset();
    }
}

QString XdgAutostart::AutostartFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG base directories must be absolute: a relative XDG_CONFIG_HOME is ignored.
    if (config.isEmpty() || QDir::isRelativePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/autostart");
}

QString XdgAutostart::entryPath() const
{
    return AutostartFolder() + u'/' + QLatin1StringView(kEntryFileName);
}

QString XdgAutostart::QuoteArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted.append(u'\\');
        } else if (c == u'%') {
            quoted.append(u'%');
        }
        quoted.append(c);
    }
    quoted.append(u'"');
    return quoted;
}

QString XdgAutostart::EscapeValue(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            escaped.append(QLatin1StringView("\\\\"));
            break;
        case u'\n':
            escaped.append(QLatin1StringView("\\n"));
            break;
        case u'\t':
            escaped.append(QLatin1StringView("\\t"));
            break;
        case u'\r':
            escaped.append(QLatin1StringView("\\r"));
            break;
        default:
            escaped.append(c);
        }
    }
    return escaped;
}

QString XdgAutostart::UnescapeValue(const QString& value)
{
    QString plain;
    plain.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            plain.append(c);
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's':
            plain.append(u' ');
            break;
        case u'n':
            plain.append(u'\n');
            break;
        case u't':
            plain.append(u'\t');
            break;
        case u'r':
            plain.append(u'\r');
            break;
        case u'\\':
            plain.append(u'\\');
            break;
        default: // not a string escape: kept for the Exec quoting rules
            plain.append(c);
            plain.append(next);
        }
    }
    return plain;
}

std::optional<QString> XdgAutostart::CurrentCommand() const
{
    if (!m_executablePath) {
        return std::nullopt;
    }
    return QuoteArgument(*m_executablePath) + QStringLiteral(" --minimized");
}

std::optional<QString> XdgAutostart::StoredCommand() const
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).remove(u'\r').remove(u'\n');
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1StringView("[Desktop Entry]");
        } else if (inMainGroup && line.startsWith(kExecKey)) {
            return UnescapeValue(line.mid(kExecKey.size()));
        }
    }
    return std::nullopt;
}

std::optional<QString> XdgAutostart::StoredExecutablePath() const
{
    const std::optional<QString> command = StoredCommand();
    if (!command || !command->startsWith(u'"')) {
        return std::nullopt;
    }
    QString path;
    for (qsizetype i = 1; i < command->size(); ++i) {
        const QChar c = (*command)[i];
        if (c == u'"') {
            // The closing quote at the third character or later: a path of at least one character.
            if (i < 2) {
                return std::nullopt;
            }
            return path;
        }
        if (c == u'\\' && i + 1 < command->size()) {
            path.append((*command)[++i]);
        } else if (c == u'%' && i + 1 < command->size() && (*command)[i + 1] == u'%') {
            path.append(c);
            ++i;
        } else {
            path.append(c);
        }
    }
    return std::nullopt;
}

bool XdgAutostart::IsEnabled()
{
    const std::optional<QString> current = CurrentCommand();
    if (!current) {
        return false;
    }
    const std::optional<QString> stored = StoredCommand();
    return stored && stored->compare(*current, Qt::CaseInsensitive) == 0;
}

void XdgAutostart::SetEnabled(bool enabled)
{
    const std::optional<QString> current = CurrentCommand();
    if (!enabled || !current) {
        QFile::remove(entryPath()); // a missing entry is no error
        return;
    }
    if (!makePrivateFolder(AutostartFolder())) {
        return;
    }
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Quintavel\n") + kExecKey
        + EscapeValue(*current) + u'\n';
    file.write(text.toUtf8());
    file.commit(); // a failed write leaves the old entry in place
}

bool XdgAutostart::AdoptLegacyEntry()
{
    const QString legacy = AutostartFolder() + u'/' + QLatin1StringView(kLegacyEntryFileName);
    const QFileInfo info(legacy);
    if (!info.exists() && !info.isSymLink()) {
        return false;
    }
    return QFile::remove(legacy);
}

void XdgAutostart::RepairEntry()
{
    if (AdoptLegacyEntry()) {
        SetEnabled(true);
        return;
    }
    const std::optional<QString> storedPath = StoredExecutablePath();
    if (storedPath && !QFileInfo::exists(*storedPath)) {
        SetEnabled(true);
    }
}

} // namespace qv
