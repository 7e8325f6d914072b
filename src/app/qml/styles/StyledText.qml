import QtQuick

Text {
    textFormat: Text.PlainText
}
