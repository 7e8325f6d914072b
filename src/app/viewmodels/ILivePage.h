#pragma once

namespace qv {

// A page view model that reacts to becoming the current page and to the once-a-second live clock.
// Both are called on the UI thread by the main window's view model, only while the main window is on
// screen; OnSecond only for the current page.
class ILivePage {
public:
    virtual ~ILivePage() = default;

    virtual void OnShown() = 0;
    virtual void OnSecond() = 0;

protected:
    ILivePage() = default;
    ILivePage(const ILivePage&) = default;
    ILivePage& operator=(const ILivePage&) = default;
};

} // namespace qv
