#pragma once

// A button whose hover highlight eases in and out; TavrixHitboxLNF draws it at this level.
class HoverLevelSource
{
public:
    virtual ~HoverLevelSource() = default;

    virtual float getHoverLevel() const noexcept = 0;  // 0..1
};
