import QtQuick
import Quintavel

Rectangle {
    width: 400
    height: 300
    StyledText { text: "Hello" }
}
