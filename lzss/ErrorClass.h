// ErrorClass: the one exception type of the program. It is raised inside the
// compression engine's guarded steps and caught by their handlers, which dump
// the engine's buffers and end the run.
#pragma once

class ErrorClass {
public:
    explicit ErrorClass(const char* reason) : reason_(reason) {}
    // A short English description of what failed, for debugging.
    const char* Reason() const { return reason_; }

private:
    const char* reason_;
};
