// Engine faults on demand (test hook).
#include "lzss/EngineFault.h"

#include "lzss/ErrorClass.h"

// Keeps one process-wide countdown that visits to the armed site lower; the visit that reaches
// zero disarms it and fails.
EngineFault gEngineFault = {FaultSite::None, 0};

void ArmEngineFault(FaultSite site, uint32_t occurrence) {
    // An occurrence of 0 would wrap at the first decrement, so it counts as 1.
    gEngineFault = {site, occurrence == 0 ? 1 : occurrence};
}

void DisarmEngineFault() {
    gEngineFault = {FaultSite::None, 0};
}

bool TakeEngineFault(FaultSite site) {
    if (gEngineFault.site != site) return false;
    if (--gEngineFault.occurrence != 0) return false;
    DisarmEngineFault();
    return true;
}

void RaiseEngineFault(FaultSite site) {
    if (TakeEngineFault(site)) throw ErrorClass("fault armed for this step");
}
