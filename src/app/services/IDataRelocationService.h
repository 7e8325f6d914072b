#pragma once

#include <QString>
#include <functional>

namespace qv {

// Moving the data folder between the default per-user folder and the portable folder "Data" beside
// the program, for the settings page. A move ends this copy: a second copy of the program waits for
// it to close, copies the files and starts the program again. Used on the UI thread.
class IDataRelocationService {
public:
    // Shows one message to the user.
    using Report = std::function<void(const QString& message)>;

    virtual ~IDataRelocationService() = default;

    // False in the scratch runs; otherwise whether the data lives outside the default folder.
    virtual bool IsPortable() const = 0;
    // The folder that holds the database file in use.
    virtual QString CurrentDataFolder() const = 0;
    // Opens the current data folder in the desktop's file manager.
    virtual void OpenDataFolder() = 0;
    // Returns at once; when the folder needs administrator rights, the outcome is reported later, once
    // the user has answered the prompt (the report is kept until then).
    virtual void MoveToAppFolder(const Report& report) = 0;
    virtual void MoveToDefault(const Report& report) = 0;

protected:
    IDataRelocationService() = default;
    IDataRelocationService(const IDataRelocationService&) = default;
    IDataRelocationService& operator=(const IDataRelocationService&) = default;
};

} // namespace qv
