#include "BlockStanding.h"

#include <atomic>

namespace qv {

namespace {

std::atomic<int> g_standing { 0 };

} // namespace

void BlockStanding::Add() noexcept
{
    g_standing.fetch_add(1);
}

void BlockStanding::Remove() noexcept
{
    g_standing.fetch_sub(1);
}

bool BlockStanding::Any() noexcept
{
    return g_standing.load() > 0;
}

} // namespace qv
