#pragma once
// What the session asks of each department: its scenario loader and post-load step, its
// calendar events and minute, its policy check and the resumption of a day it held. The
// department views (whose base derives from it) forward it to their models; tests use
// recording doubles.
#include <cstdint>

class ParametersFile;

class SessionDepartment {
public:
    virtual ~SessionDepartment() = default;

    // Reads the department's own sections; a missing required one stops the program.
    virtual void LoadScenario(const ParametersFile& file) { (void)file; }
    // Reads the department's "<key name> Menus" section.
    virtual void LoadMenuSection(const ParametersFile& file) { (void)file; }
    // Runs once every department has read its sections.
    virtual void OnDataLoaded() {}

    virtual void OnNewYear() {}
    virtual void OnNewMonth() {}
    virtual void OnNewWeek() {}
    // 0 stops the rest of the minute (the department has held the run, or paused it); kind 0
    // is a normal day, other kinds resume a day the department held.
    virtual int32_t OnNewDay(int16_t kind) {
        (void)kind;
        return 1;
    }
    virtual void OnMinute() {}
    virtual int16_t CheckPolicies() { return 1; }
    // Shows the held decision again; once settled the department calls the step with its kind.
    virtual void ResumeFromHold() {}
};

// The four department places of a session, in the order the departments are created.
struct SessionDepartments {
    SessionDepartment* marketing = nullptr;
    SessionDepartment* production = nullptr;
    SessionDepartment* purchasing = nullptr;
    SessionDepartment* finance = nullptr;

    bool complete() const { return marketing && production && purchasing && finance; }
};

// Who holds the run.
enum : int16_t {
    HOLD_NONE = 0,
    HOLD_MARKETING = 1,
    HOLD_PURCHASING = 2,
    HOLD_PRODUCTION = 3,
};
