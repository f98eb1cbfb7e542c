#pragma once

#include "ScFilterSettings.h"

#include <functional>

// The user's actions on a sidechain filter control, turned into parameter writes: each drag,
// wheel notch and double-click is wrapped in exactly one host change gesture. The control only
// forwards its mouse events here and draws.
class ScFilterGestures
{
public:
    struct Callbacks
    {
        std::function<float()> getValue;          // hertz, or a value outside the range when off
        std::function<void (float)> setValue;     // an in-range value on a step, or 0 for off
        std::function<void()> beginGesture;
        std::function<void()> endGesture;
    };

    explicit ScFilterGestures (ScFilterSettings settingsToUse = ScFilterSettings::highPass());

    void setSettings (ScFilterSettings newSettings);
    const ScFilterSettings& getSettings() const noexcept   { return settings; }
    void setCallbacks (Callbacks newCallbacks);
    const Callbacks& getCallbacks() const noexcept         { return callbacks; }

    float currentValue() const;   // 0 without a getter
    bool isDragging() const noexcept   { return dragging; }

    void press();
    void drag (float dx, float dy, bool shiftHeld);
    void release();
    void wheel (float deltaY, bool shiftHeld);
    void doubleClick();

private:
    void setValueFromUser (float proposed);
    void write (float value);
    static void run (const std::function<void()>& callback);

    ScFilterSettings settings;
    Callbacks callbacks;
    bool dragging = false;
    float dragStartValue = 0.0f;
};
