#include "platform/x11/XvfbServer.h"

// The private X server of this test program (the shared fixture's statics and its registration).
std::unique_ptr<std::string> XvfbServer::s_display;
bool XvfbServer::s_missing = false;

namespace {

[[maybe_unused]] ::testing::Environment* const g_server = ::testing::AddGlobalTestEnvironment(new XvfbServer);

} // namespace
