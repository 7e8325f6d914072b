#pragma once

#include <QStringList>

namespace qv {

// Starts the program again when it ends without a quit while a block stands. The X server closing the
// program's connection (xkill on one of its windows) makes Qt end the process with exit(), and a block
// must not go with it: the new copy waits for this one's single-instance lock to be free and puts the
// block back (a manual block from its stored end at once, a rule's block at its first samples).
class StartAgain {
public:
    StartAgain() = delete;

    // Set in the environment of the copy started again.
    static constexpr const char* kEnvironment = "QNTV_STARTED_AGAIN";

    // From the UI thread, once the program runs: the path of this executable and its arguments (without
    // the program's own name) are kept for the exit handler, which is registered once.
    static void Arm(const QStringList& arguments);
    // The run ends as planned (a quit, a signal, a failed start): nothing is started at exit.
    static void Disarm() noexcept;
    // Whether this copy was started by an earlier one's exit handler.
    static bool IsStartedAgain();
};

} // namespace qv
