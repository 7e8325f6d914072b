#include "services/GuardGroupService.h"

#include "guard/GuardEngine.h"
#include "services/Messenger.h"
#include "services/RulesChangedMessage.h"
#include "storage/GuardStore.h"

namespace qv {

GuardGroupService::GuardGroupService(GuardStore& store, GuardEngine& engine, Messenger& messenger)
    : m_store(store)
    , m_engine(engine)
    , m_messenger(messenger)
{
}

QList<GuardGroup> GuardGroupService::GetAll()
{
    return m_store.GetGroups();
}

std::optional<GuardGroup> GuardGroupService::GetById(qint64 id)
{
    for (GuardGroup& group : m_store.GetGroups()) {
        if (group.Id == id) {
            return std::move(group);
        }
    }
    return std::nullopt;
}

qint64 GuardGroupService::Save(GuardGroup& group)
{
    const qint64 id = m_store.SaveGroup(group);
    Changed();
    return id;
}

void GuardGroupService::Delete(qint64 id)
{
    m_store.DeleteGroup(id);
    Changed();
}

void GuardGroupService::Changed()
{
    m_engine.Load(true);
    m_messenger.Send(RulesChangedMessage {});
}

} // namespace qv
