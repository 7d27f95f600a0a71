#pragma once
// What every singleton of the game offers, plain or component based.

namespace ws {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    // True once OnInit has run.
    virtual bool IsInited() const = 0;
    // Runs OnInit the first time, then does nothing.
    virtual void Init() = 0;
    // The subclass's one-time set-up.
    virtual void OnInit() = 0;
    // Forgets the instance; the next Instance() makes a fresh one.
    virtual void Destroy() = 0;
};

}  // namespace ws
