#pragma once

// One platform beep. Counting several beeps with their pauses belongs to the serial link's
// feedback helpers; this is the single sound.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class SystemBeeper : public Beeper {
public:
    void beep() override;
};
