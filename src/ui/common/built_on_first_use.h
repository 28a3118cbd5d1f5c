#pragma once

namespace qn {

// A window whose controls are made when it is first prepared or shown rather than when it
// is created with the program's other windows at start-up: most runs never open most
// windows, and controls are dear to make. The window's preparing operations call
// EnsureBuilt before they fill the controls; every showing (show, exec) calls it too.
template <class Window>
class BuiltOnFirstUse : public Window {
public:
    using Window::Window;

    void setVisible(bool visible) override
    {
        if (visible) EnsureBuilt();
        Window::setVisible(visible);
    }

protected:
    void EnsureBuilt()
    {
        if (built_) return;
        built_ = true;
        BuildControls();
    }
    // Makes the window's controls; runs once.
    virtual void BuildControls() = 0;
    bool built() const { return built_; }

private:
    bool built_ = false;
};

}  // namespace qn
