#pragma once

class QObject;

namespace qv {

// The view model an item shows, in place of an inherited data context: the `viewModel` property of
// the item itself or of its nearest ancestor that declares one (visual parents first, then object
// parents). Views declare it on their root: `property ViewModelBase viewModel`.
class DataContext {
public:
    DataContext() = delete;

    static constexpr const char* kPropertyName = "viewModel";

    // The item that declares the property, or null.
    static QObject* Owner(const QObject* item);
    // The value of the property on its owner, or null.
    static QObject* Of(const QObject* item);
};

} // namespace qv
