#pragma once

#include "guard/MemberUsageCalculator.h"

namespace qv {

// Today's use of each member of a rule group, for the rule editor. UI thread.
class IMemberUsageService {
public:
    virtual ~IMemberUsageService() = default;

    // Every member of the group with its opens and used seconds today, in member order.
    virtual MemberUsageCalculator::Table ForGroup(const GuardGroup& group) = 0;

protected:
    IMemberUsageService() = default;
    IMemberUsageService(const IMemberUsageService&) = default;
    IMemberUsageService& operator=(const IMemberUsageService&) = default;
};

} // namespace qv
