// A test fixture that starts each test as the program starts a job dialog:
// a non-signalled cancel event, no session guard, no busy job, cleared job
// settings; and leaves no dialog behind in the program-wide settings.
#pragma once

#include <gtest/gtest.h>

#include "core/CancelSignal.h"
#include "core/JobSettings.h"
#include "platform/Platform.h"

class JobGlobalsFixture : public testing::Test {
protected:
    void SetUp() override {
        CreateCancelEvent();
        ResetSignal(CancelEvent);  // as created at start-up: not signalled
        guardInstalled = false;
        BusyFlag = 0;
        ClearJobSettings(&gJobSettings);
    }
    void TearDown() override {
        guardInstalled = false;
        BusyFlag = 0;
        gJobSettings.dialog = nullptr;
    }
};
