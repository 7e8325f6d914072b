#pragma once

#include "common/PlatformNames.h"
#include "guard/GroupConfig.h"
#include "guard/GuardGroup.h"
#include "guard/GuardMember.h"

#include <QList>
#include <QString>

namespace qv {

// The six ready-made rules a new database starts with, all switched off.
class DefaultRules {
public:
    // A new list of the six rules (ids 0), built afresh on each call. The apps of "Games" and "Chat"
    // are the platform's names of the programs (PlatformNames).
    static QList<GuardGroup> Create(Platform platform = PlatformNames::Current());

    // A new config that blocks after `blockMinutes` and warns every `warningMinutes` (at least 1), the
    // first warning following the repeat (WarnAfterMin left unassigned).
    static GroupConfig Config(int blockMinutes, int warningMinutes);
    static GuardGroup Rule(const QString& name, const QString& color, bool enabled, int sortOrder,
        const GroupConfig& config, const QList<GuardMember>& members);

    // A site by its bare host name.
    static GuardMember Site(const QString& host);
    // A window title containing the text.
    static GuardMember Title(const QString& text);
    // An app by its process file name.
    static GuardMember App(const QString& processName);
    // An app whose process name contains the text.
    static GuardMember AppContains(const QString& text);
};

} // namespace qv
