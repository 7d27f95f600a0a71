#pragma once
// Clocks feed the frame loop its time: the app runs on RealClock, tests on ManualClock so that every
// wait and animation is deterministic.
namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double Now() const = 0;
    // Blocks until Now() reaches t (the frame-rate cap); a manual clock returns at once.
    virtual void SleepUntil(double t) = 0;
};

class RealClock final : public Clock {
public:
    double Now() const override;
    void SleepUntil(double t) override;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return m_Now; }
    void SleepUntil(double) override {}
    // Moves time forward by dt seconds (negative values are ignored).
    void Advance(double dt) {
        if (dt > 0) m_Now += dt;
    }

private:
    double m_Now = 0;
};

}  // namespace engine
