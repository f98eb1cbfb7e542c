/*
 * Turns mouse actions on a filter control into values through the settings' helpers and reports
 * them through callbacks, each skipped when unset. A drag is measured from the value read at
 * press, so press must come before drag. Press and release bracket one gesture, while wheel and
 * double-click each open and close their own.
 */
#include "ScFilterGestures.h"

ScFilterGestures::ScFilterGestures (ScFilterSettings settingsToUse)
    : settings (std::move (settingsToUse))
{
}

void ScFilterGestures::setSettings (ScFilterSettings newSettings)
{
    settings = std::move (newSettings);
}

void ScFilterGestures::setCallbacks (Callbacks newCallbacks)
{
    callbacks = std::move (newCallbacks);
}

float ScFilterGestures::currentValue() const
{
    return callbacks.getValue != nullptr ? callbacks.getValue() : 0.0f;
}

void ScFilterGestures::press()
{
    dragging = true;
    dragStartValue = currentValue();
    run (callbacks.beginGesture);
}

void ScFilterGestures::drag (float dx, float dy, bool shiftHeld)
{
    // Every drag event is measured from dragStartValue rather than the last write, so rounding
    // does not accumulate across events.
    setValueFromUser (scFilterDragValue (settings, dragStartValue, dx, dy, shiftHeld));
}

void ScFilterGestures::release()
{
    dragging = false;
    run (callbacks.endGesture);
}

void ScFilterGestures::wheel (float deltaY, bool shiftHeld)
{
    run (callbacks.beginGesture);
    setValueFromUser (scFilterWheelValue (settings, currentValue(), deltaY, shiftHeld));
    run (callbacks.endGesture);
}

void ScFilterGestures::doubleClick()
{
    run (callbacks.beginGesture);
    write (scFilterOffValue);
    run (callbacks.endGesture);
}

void ScFilterGestures::setValueFromUser (float proposed)
{
    write (scFilterUserValue (settings, proposed));
}

void ScFilterGestures::write (float value)
{
    if (callbacks.setValue != nullptr)
        callbacks.setValue (value);
}

void ScFilterGestures::run (const std::function<void()>& callback)
{
    if (callback != nullptr)
        callback();
}
