#pragma once

#include "services/IGuardGroupService.h"

#include <stdexcept>

namespace qv::testing {

// The real group service, counting the saves that went through, with saves and deletions that can be
// made to fail ("disk full").
class FlakyGroups final : public IGuardGroupService {
public:
    explicit FlakyGroups(IGuardGroupService& inner)
        : m_inner(inner)
    {
    }

    QList<GuardGroup> GetAll() override { return m_inner.GetAll(); }
    std::optional<GuardGroup> GetById(qint64 id) override { return m_inner.GetById(id); }
    qint64 Save(GuardGroup& group) override
    {
        if (Fail) {
            throw std::runtime_error("disk full");
        }
        ++Saves;
        return m_inner.Save(group);
    }
    void Delete(qint64 id) override
    {
        if (Fail) {
            throw std::runtime_error("disk full");
        }
        m_inner.Delete(id);
    }

    bool Fail = false;
    int Saves = 0;

private:
    IGuardGroupService& m_inner;
};

} // namespace qv::testing
