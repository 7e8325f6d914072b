#pragma once

namespace qv {

// The answer to the support prompt; closing the prompt window counts as RemindLater.
enum class SupportPromptAnswer : int {
    Donate = 0,
    Nope = 1,
    RemindLater = 2,
};

} // namespace qv
