#pragma once

#include "guard/GuardGroup.h"

#include <QList>
#include <optional>

namespace qv {

// Reads, saves and deletes rule groups; the rule engine takes every change up at once. UI thread.
class IGuardGroupService {
public:
    virtual ~IGuardGroupService() = default;

    // Every group in list order.
    virtual QList<GuardGroup> GetAll() = 0;
    // The group with the id, or none.
    virtual std::optional<GuardGroup> GetById(qint64 id) = 0;
    // Inserts (Id 0) or updates the group and returns its id; throws the store's error, and then
    // neither reloads the engine nor announces anything.
    virtual qint64 Save(GuardGroup& group) = 0;
    // Deletes the group; throws the store's error as Save does.
    virtual void Delete(qint64 id) = 0;

protected:
    IGuardGroupService() = default;
    IGuardGroupService(const IGuardGroupService&) = default;
    IGuardGroupService& operator=(const IGuardGroupService&) = default;
};

} // namespace qv
