#pragma once
// What the update check needs of its progress window: a text, a bar, show and
// close, and a Cancel that reaches the check. The shell's progress dialog
// provides it through a small adapter; tests use a plain bar.
#include <functional>

class QProgressBar;
class QString;

class UpdateProgressView
{
public:
    virtual ~UpdateProgressView() = default;

    virtual void setText(const QString &text) = 0;
    virtual QProgressBar *progressBar() = 0;
    // Shows the window (window-modal) and brings it to the front.
    virtual void showView() = 0;
    virtual void closeView() = 0;
    // Called once the user pressed Cancel (the window is already hidden).
    virtual void setCancelHandler(std::function<void()> handler) = 0;
};
