#include "InterimServices.h"

namespace qv {

bool InterimWindowService::ShowPrompt(std::shared_ptr<IGuardPrompt> /*prompt*/)
{
    return false;
}

void InterimWindowService::ConfirmBlock(int /*minutes*/, std::function<void(bool)> done)
{
    done(false);
}

void InterimWindowService::Confirm(
    const QString& /*title*/, const QString& /*body*/, const QString& /*confirmText*/, std::function<void(bool)> done)
{
    done(false);
}

void InterimWindowService::ConfirmLoosen(
    const QString& /*title*/, const QString& /*body*/, std::function<void(bool)> done)
{
    done(false);
}

void InterimWindowService::SupportPrompt(std::function<void(SupportPromptAnswer)> done)
{
    done(SupportPromptAnswer::RemindLater);
}

} // namespace qv
