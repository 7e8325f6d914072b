#pragma once

#include "services/IGuardGroupService.h"

namespace qv {

class GuardEngine;
class GuardStore;
class Messenger;

// Rule groups through the database's rule store; after a save or delete the rule engine reloads and
// one RulesChangedMessage goes out.
class GuardGroupService final : public IGuardGroupService {
public:
    // Everything given must outlive the service.
    GuardGroupService(GuardStore& store, GuardEngine& engine, Messenger& messenger);

    QList<GuardGroup> GetAll() override;
    std::optional<GuardGroup> GetById(qint64 id) override;
    qint64 Save(GuardGroup& group) override;
    void Delete(qint64 id) override;

private:
    void Changed();

    GuardStore& m_store;
    GuardEngine& m_engine;
    Messenger& m_messenger;
};

} // namespace qv
