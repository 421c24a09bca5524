#pragma once

// The download port's open/closed indicator beside the port box.
class PortIndicator {
public:
    virtual ~PortIndicator() = default;
    virtual void show_open(bool open) = 0;
};
