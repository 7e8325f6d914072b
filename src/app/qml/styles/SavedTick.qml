import QtQuick
import Quintavel

// The page's saved notice: invisible until a save sets its opacity to 1; both changes fade.
StyledText {
    text: "✓ Saved"
    color: pal.Good
    verticalAlignment: Text.AlignVCenter
    opacity: 0
    Behavior on opacity { NumberAnimation { duration: 250 } }
}
