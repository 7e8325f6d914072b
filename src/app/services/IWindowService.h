#pragma once

#include "services/SupportPromptAnswer.h"

#include <QString>
#include <functional>

namespace qv {

// Opens the program's dialogs and hands back their answers. UI thread only; every answer arrives
// through its callback, exactly once, on the UI thread.
class IWindowService {
public:
    virtual ~IWindowService() = default;

    // The confession dialog: the user waits the loosen delay, then types a sentence. True when confirmed.
    virtual void ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done) = 0;
    // The support prompt window.
    virtual void SupportPrompt(std::function<void(SupportPromptAnswer)> done) = 0;

protected:
    IWindowService() = default;
    IWindowService(const IWindowService&) = default;
    IWindowService& operator=(const IWindowService&) = default;
};

} // namespace qv
