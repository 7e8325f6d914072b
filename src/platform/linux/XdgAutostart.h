#pragma once

#include "common/IAutostart.h"

#include <QString>
#include <optional>

namespace qv {

// Autostart through an XDG autostart entry, "Quintavel.desktop" in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, or ~/.config/autostart). Its Exec line holds the current command: the
// quoted executable path, escaped by the desktop-entry rules, then " --minimized". The entry of the
// earlier product, "Vorrelbane.desktop", is adopted at start by RepairEntry. File-system errors are
// swallowed: IsEnabled answers false, SetEnabled and RepairEntry leave things as they were.
class XdgAutostart final : public IAutostart {
public:
    static constexpr const char* kEntryFileName = "Quintavel.desktop";
    static constexpr const char* kLegacyEntryFileName = "Vorrelbane.desktop";

    // executablePath: the program's own executable; none when it is not known (then autostart reads as
    // off and cannot be turned on).
    explicit XdgAutostart(std::optional<QString> executablePath);

    // True when the entry's command equals the current one, ignoring letter case.
    bool IsEnabled() override;
    // On: writes the entry with the current command; off (or no executable path): removes it.
    void SetEnabled(bool enabled) override;

    // After construction: adopts the legacy entry, or rewrites an entry whose executable no longer
    // exists; leaves a missing entry missing and an entry for another existing copy alone.
    void RepairEntry();
    // Removes the legacy entry; true when there was one.
    bool AdoptLegacyEntry();

    // The autostart folder in use.
    static QString AutostartFolder();
    // The Exec value of the current command, before the file's string escapes; none without a path.
    std::optional<QString> CurrentCommand() const;
    // The Exec value of the stored entry, with the file's string escapes undone; none when there is
    // no entry or it has no Exec line.
    std::optional<QString> StoredCommand() const;
    // The executable path of the stored command; none when it does not start with a quoted path.
    std::optional<QString> StoredExecutablePath() const;

    // The desktop-entry quoting of one argument: in double quotes, with " ` $ and \ escaped by a
    // backslash and % doubled.
    static QString QuoteArgument(const QString& argument);
    // The desktop-entry escapes of a string value: \ \n \t \r.
    static QString EscapeValue(const QString& value);
    static QString UnescapeValue(const QString& value);

private:
    QString entryPath() const;

    std::optional<QString> m_executablePath;
};

} // namespace qv
