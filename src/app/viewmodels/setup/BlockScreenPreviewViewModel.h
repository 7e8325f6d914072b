#pragma once

#include "viewmodels/BlockScreenViewModel.h"

namespace qv {

// Block-screen content shown as the block-screen page's preview: the real content without the ways
// out (snooze, sentence, shake hint, dismiss), which the base leaves hidden. Nothing it shows can end
// a block, so a shake over it does nothing.
class BlockScreenPreviewViewModel final : public BlockScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the block-screen page")

public:
    using BlockScreenViewModel::BlockScreenViewModel;

    bool ShakeAllowed() const override { return true; }

protected:
    void OnShakeOut() override { }
};

} // namespace qv
