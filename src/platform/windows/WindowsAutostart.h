#pragma once

#include <optional>
#include <string>

namespace qv {

// Starts the program with the user's session through a value in the current user's Run key: the
// quoted executable path followed by " --minimized". Registry failures are swallowed: IsEnabled then
// answers false, and SetEnabled, AdoptLegacyEntry and RepairEntry leave things as they were.
class WindowsAutostart {
public:
    static constexpr const wchar_t* RunKeyPath = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const wchar_t* ValueName = L"Quintavel";
    static constexpr const wchar_t* LegacyValueName = L"Vorrelbane"; // written by the earlier product

    // executablePath: this program's executable; none when it is unknown (then nothing is written).
    explicit WindowsAutostart(std::optional<std::wstring> executablePath);

    // Whether the Run value holds exactly this copy's command, ignoring letter case.
    bool IsEnabled();
    // On: writes this copy's command; off (or no executable path): deletes the value.
    void SetEnabled(bool on);
    // Deletes the earlier product's value of any type; true when there was one.
    bool AdoptLegacyEntry();
    // Takes over the earlier product's value, and rewrites a value whose executable no longer
    // exists; leaves a missing value missing and a value of another existing copy alone.
    void RepairEntry();

    // The quoted path followed by " --minimized"; none without an executable path.
    std::optional<std::wstring> CurrentCommand() const;
    // The Run value's text; none when the key or the value is missing or the value is not text.
    std::optional<std::wstring> StoredCommand() const;
    // The path between the leading pair of double quotes of a command; none when the command does
    // not start with a quote or the path between the quotes is empty.
    static std::optional<std::wstring> ExecutablePathOf(const std::wstring& command);

private:
    std::optional<std::wstring> m_executablePath;
};

} // namespace qv
