#include "XvfbServer.h"

std::unique_ptr<std::string> XvfbServer::s_display;
bool XvfbServer::s_missing = false;

namespace {

[[maybe_unused]] ::testing::Environment* const g_server = ::testing::AddGlobalTestEnvironment(new XvfbServer);

} // namespace
